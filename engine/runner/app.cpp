/*
 * Ties the world, the touches and the interface's events together and runs each frame through them
 * in a fixed order. A new App becomes the current one and remembers the one before it. Flush sets
 * a deadline and starts the loop work's sending; Flushing then holds while both work and time are
 * left.
 */
#include "engine/runner/app.h"

#include "engine/audio/audio.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/interface_layout.h"

namespace engine {

namespace {
App* current = nullptr;

// Called from the constructor's initialiser list, so the interface's types are registered before
// the world is built on the registry.
ComponentRegistry& WithInterfaceTypes(ComponentRegistry& registry) {
  RegisterInterfaceComponents(registry);
  return registry;
}
}  // namespace

App::App(ComponentRegistry& registry)
    : PreviousCurrent(current), GameWorld(WithInterfaceTypes(registry)), Events(GameWorld, TouchInput) {
  GameWorld.SetInputPhase([this] { Events.Process(); });
  current = this;
}

App::~App() {
  if (current == this) current = PreviousCurrent;
}

App* App::Current() { return current; }

void App::SetFocus(bool hasFocus) {
  GameWorld.SetFocus(hasFocus);
  Audio::Current().SetPaused(!hasFocus);
}

void App::Step(double deltaSeconds) {
  if (LoopWork* work = GameWorld.GetLoopWork()) work->BeforeFrame();
  TouchInput.BeginFrame();
  GameWorld.Step(deltaSeconds);
  InterfaceLayout::Apply(GameWorld);
  if (LoopWork* work = GameWorld.GetLoopWork()) work->AfterFrame();
}

void App::Flush() {
  // The bound is real time: what is waited for is the network, not the game's clock.
  FlushDeadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(FlushBoundSeconds));
  if (LoopWork* work = GameWorld.GetLoopWork()) work->Flush();
}

void App::RequestQuit() {
  // A repeated request returns here, so it cannot push the flush deadline further out.
  if (QuitAsked) return;
  QuitAsked = true;
  Flush();
}

bool App::Flushing() const {
  const LoopWork* work = GameWorld.GetLoopWork();
  return FlushDeadline && work && work->HasWorkLeft() && std::chrono::steady_clock::now() < *FlushDeadline;
}

}  // namespace engine
