// Work the app does around every frame of its loop, whatever screen is shown: the game's requests are moved on
// before the frame, and what the frame's actions changed is sent after it. The app's owner installs one on
// the world (World::SetLoopWork) for as long as it lives; components reach it through their world.
//
// Flush asks for everything waiting to go now (the app closes or goes to the background); the front end then
// goes on stepping and drawing frames while HasWorkLeft, within a bound of its own.
#pragma once

namespace engine {

class LoopWork {
 public:
  virtual ~LoopWork() = default;
  // Before the frame's input and updates: answers that have landed hand their results over.
  virtual void BeforeFrame() = 0;
  // After the frame, screen change included: the end of the player's action.
  virtual void AfterFrame() = 0;
  virtual void Flush() = 0;
  virtual bool HasWorkLeft() const = 0;
};

}  // namespace engine
