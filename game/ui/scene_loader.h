// The component of the loading screen ("Prefabs/Loader"): runs the background load of a screen behind a
// progress bar (on "BackgroundBar") and a percentage over it ("BackgroundBar/Text"). The screen stays at least
// Scene::MinTimeForLoader seconds; the new screen replaces the old one, and this loading screen with it, once
// both that time has passed and the load is ready.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class SceneLoader : public engine::Component {
 public:
  // Stepped once a frame. A screen that cannot be loaded is logged by the engine; the loading screen then
  // goes away after its minimum time and the current screen stays.
  engine::Routine LoadAsynchronously(std::string sceneName);

 private:
  void ShowProgress(float progress);
};

}  // namespace game
