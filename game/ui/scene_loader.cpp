/*
 * Runs a background load while holding back its activation, and draws a bar that follows the clock
 * rather than the load itself.
 */
#include "game/ui/scene_loader.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/numbers.h"
#include "game/ui/player/player_panel_datas.h"
#include "game/ui/progress_bar.h"
#include "game/ui/scene.h"

namespace game {

engine::Routine SceneLoader::LoadAsynchronously(std::string sceneName) {
  float timePast = 0;
  std::shared_ptr<engine::SceneLoad> load = GetWorld().LoadSceneAsync(sceneName);
  load->AllowSceneActivation = false;
  // Both conditions must be met to leave: more than the minimum time has passed and the load is
  // done.
  while (timePast <= Scene::MinTimeForLoader || !load->IsDone()) {
    // Taken before this frame's time is added: 1.5 of 3 seconds shows 0.5.
    float progress = std::clamp(timePast / Scene::MinTimeForLoader, 0.0f, 1.0f);
    timePast += engine::Time::DeltaTime();
    // While activation is withheld, progress of 0.9 already counts as ready.
    if (timePast >= Scene::MinTimeForLoader && load->Progress() >= 0.9f) {
      load->AllowSceneActivation = true;
      progress = 1;
    }
    ShowProgress(progress);
    co_await engine::NextFrame{};
  }
  // A load that failed leaves the current screen in place: without this the player would stay on the
  // loading screen forever.
  if (!load->Error().empty()) Owner().Destroy();
}

// Rounds to a whole percent before formatting, so 0.456 becomes 46, then 0.46, and no decimal is
// shown.
void SceneLoader::ShowProgress(float progress) {
  if (engine::GameObject* bar = Owner().Find("BackgroundBar")) ProgressBar::On(*bar, 0).Show(progress);
  if (engine::GameObject* percent = Owner().Find("BackgroundBar/Text"))
    if (auto* text = percent->GetComponent<engine::Text>())
      text->SetText(PlayerPanelDatas::PercentText(static_cast<float>(RoundHalfEven(progress * 100.0f)) / 100.0f));
}

}  // namespace game
