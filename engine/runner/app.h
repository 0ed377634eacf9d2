// The engine assembled: the world, its input and the interface's event handling, with the interface's
// component types registered. A front end makes one App and calls Step once a frame; game code reaches it
// through App::Current() (for touches and "is the pointer over the interface").
#pragma once

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine {

class App {
 public:
  explicit App(ComponentRegistry& registry = ComponentRegistry::Global());
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* Current();

  World& Game() { return GameWorld; }
  Input& Touches() { return TouchInput; }
  EventSystem& Interface() { return Events; }

  // The window gained or lost the focus: the world's components hear of it, and the sound holds while the
  // game is in the background.
  void SetFocus(bool hasFocus);

  // One frame of deltaSeconds: this frame's touches, the world's frame (with the interface's events delivered
  // between Start and Update), then the layouts.
  void Step(double deltaSeconds);

 private:
  App* PreviousCurrent;
  World GameWorld;
  Input TouchInput;
  EventSystem Events;
};

}  // namespace engine
