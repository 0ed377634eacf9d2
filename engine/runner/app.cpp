#include "engine/runner/app.h"

#include "engine/audio/audio.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/interface_layout.h"

namespace engine {

namespace {
App* current = nullptr;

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
  TouchInput.BeginFrame();
  GameWorld.Step(deltaSeconds);
  InterfaceLayout::Apply(GameWorld);
}

}  // namespace engine
