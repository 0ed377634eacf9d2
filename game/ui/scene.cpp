/*
 * Switches screens by three routes. LoadScene, which LoadDungeonScene also uses, closes the open
 * panels first; LoadSceneHelper leaves them alone; LoadSceneAsynchronous puts up the loading
 * object and lets its SceneLoader do the work. The first two move the menu mark only after the
 * world has accepted the load, so a failed load keeps the old mark. The asynchronous route does
 * not touch the mark.
 */
#include "game/ui/scene.h"

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/records/player.h"
#include "game/ui/scene_loader.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

engine::World& CurrentWorld() { return *engine::World::Current(); }

void ShowBorder(std::string_view sceneName, bool shown) {
  engine::GameObject* border = CurrentWorld().Find(std::string(sceneName) + "Button/Border", true);
  if (!border) return;  // a screen without a menu button
  if (auto* picture = border->GetComponent<engine::Image>()) picture->SetEnabled(shown);
}

}  // namespace

void Scene::ClosePanels(GameSession& session) {
  GameServices& services = session.Services();
  session.Record().FarmSlotToPlant.reset();
  services.HideCanvasHelper(GameServices::Canvas::ChestCanvas);
  services.HideCanvasHelper(GameServices::Canvas::AchievementsCanvas);
  services.HideCanvasHelper(GameServices::Canvas::InfoPanelCanvas);
  if (engine::GameObject* book = CurrentWorld().Find("BookPanel")) book->SetActive(false);
}

void Scene::SetActiveMenu(std::string_view sceneName) {
  // A reference into the session's ScreenHandles, so the assignment below is what remembers the
  // name. The old border has to be hidden before that name is overwritten.
  std::string& marked = ScreenHandles::Of(CurrentWorld()).MarkedScreen;
  if (!marked.empty()) ShowBorder(marked, false);
  marked = sceneName;
  ShowBorder(marked, true);
}

void Scene::LoadSceneHelper(std::string_view sceneName, bool forceReload) {
  if (!forceReload && CurrentWorld().ActiveSceneName() == sceneName) return;
  if (!CurrentWorld().LoadScene(sceneName)) return;  // the world has logged why
  SetActiveMenu(sceneName);
}

void Scene::LoadScene(std::string sceneName) {
  GameSession& session = GameSession::Of(GetWorld());
  ClosePanels(session);
  // Compared only after ClosePanels, so pressing the button of the screen already shown still
  // closes the panels over it.
  if (GetWorld().ActiveSceneName() == sceneName) return;
  if (!GetWorld().LoadScene(sceneName)) return;  // the world has logged why
  session.Record().FarmSlotToPlant.reset();
  SetActiveMenu(sceneName);
}

void Scene::LoadDungeonScene() {
  GameSession& session = GameSession::Of(GetWorld());
  if (session.Record().CurrentCity) {
    LoadScene("Dungeon");
    return;
  }
  // A missing translation gives an empty message instead of an error.
  session.Services().ShowInfoPanel(InfoPanelRequest::Message(Utils::GetTranslationText("DungeonInCity").value_or("")));
}

void Scene::LoadSceneAsynchronous(std::string_view datas) {
  base::Result<engine::GameObject*> created = CurrentWorld().Instantiate(LoaderTemplate);
  if (!created) return;  // logged by the engine
  engine::GameObject& screen = *created.Value();
  ScreenHandles::Of(CurrentWorld()).Loader = screen.Self();

  const size_t comma = datas.find(',');
  // Without a comma, find returns npos and substr takes the whole of datas as the screen name.
  const std::string sceneName(datas.substr(0, comma));
  auto* routine = screen.GetComponent<SceneLoader>();
  if (!routine) {
    engine::ErrorLog::Write(std::string(LoaderTemplate) + " has no SceneLoader component; staying on this screen");
    // Once the object is gone the Loader handle set above reads as none, so nothing takes a load
    // to be under way.
    screen.Destroy();
    return;
  }
  // The routine gets its own copy of the name, as it runs on over later frames while datas is only
  // a view of the caller's text.
  routine->StartRoutine(routine->LoadAsynchronously(sceneName));
  if (comma == std::string_view::npos) return;
  const std::string_view rest = datas.substr(comma + 1);
  // The text ends at a second comma: "World,Wait, please" shows "Wait".
  const std::string_view loadingText = rest.substr(0, rest.find(','));
  if (engine::GameObject* text = screen.Find("Text"))
    if (auto* label = text->GetComponent<engine::Text>()) label->SetText(std::string(loadingText));
}

}  // namespace game
