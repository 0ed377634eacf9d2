// Changing screens. The menu bar's buttons (World, Craft, Player, Dungeon, Shop, Option) call LoadScene and
// LoadDungeonScene on the Scene component of the kept menu bar; rules reload the screen they changed through
// LoadSceneHelper; the menu and the update check go through the loading screen with LoadSceneAsynchronous.
//
// The menu bar marks the active screen's button by showing the picture at screen name + "Button/Border" (for
// example "CraftButton/Border") and hiding the previous one. The panels of the kept interface are reached
// through GameServices; the screens are those of engine::World::Current().
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class GameSession;

class Scene : public engine::Component {
 public:
  // The shortest time the loading screen stays, in seconds.
  static constexpr float MinTimeForLoader = 3;

  static constexpr const char* LoaderTemplate = "Prefabs/Loader";

  // Loads sceneName in place of the current screen when it is not the one shown, or always with forceReload,
  // and marks its menu button (ScreenHandles::MarkedScreen).
  static void LoadSceneHelper(std::string_view sceneName, bool forceReload);
  // datas is "screen name,loading text" ("World,World Crafting..."): shows the loading screen with that text
  // (ScreenHandles::Loader while it stays) and loads the screen behind it. Without a comma there is no loading
  // text.
  static void LoadSceneAsynchronous(std::string_view datas);

  // The menu bar: closes the chest, info and achievements panels and the quest book; then, unless sceneName is
  // the screen shown, loads it and marks its button.
  void LoadScene(std::string sceneName);
  // The dungeon button: the dungeon of the city the token stands in, or a message that a city is needed.
  void LoadDungeonScene();

  // Closes the chest panel (leaving the seed choice), hides the achievements and info panels and the quest book.
  static void ClosePanels(GameSession& session);

 private:
  static void SetActiveMenu(std::string_view sceneName);
};

}  // namespace game
