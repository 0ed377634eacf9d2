// The engine assembled: the world, its input and the interface's event handling, with the interface's
// component types registered. A front end makes one App and calls Step once a frame; game code reaches it
// through App::Current() (for touches and "is the pointer over the interface").
#pragma once

#include <chrono>
#include <optional>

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

  // One frame of deltaSeconds: the loop work's BeforeFrame, this frame's touches, the world's frame (with the
  // interface's events delivered between Start and Update), the layouts, then the loop work's AfterFrame.
  void Step(double deltaSeconds);

  // The app closes (its window closed, SIGTERM, the end of a script) or goes to the background: the loop work
  // sends what waits (the game's last save), and the front end goes on stepping and drawing frames while
  // Flushing(): until the work is done or FlushBoundSeconds of real time have passed.
  static constexpr double FlushBoundSeconds = 2;
  void Flush();
  bool Flushing() const;
  // The player asked to quit (a desktop's Quit button): the app flushes as when its window closes, and the
  // front end closes it once Flushing() is over.
  void RequestQuit();
  bool QuitRequested() const { return QuitAsked; }

 private:
  App* PreviousCurrent;
  World GameWorld;
  Input TouchInput;
  EventSystem Events;
  std::optional<std::chrono::steady_clock::time_point> FlushDeadline;
  bool QuitAsked = false;
};

}  // namespace engine
