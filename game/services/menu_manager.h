// The controller of the Menu screen, where the game opens and where the player comes back to. Its start-up
// ends the world's run (its kept objects go, and with them the run: the session's save queue sends the record
// as it is then, while the menu draws), shows the version, and picks the first language
// from the system's when the player has none stored. The start button, shown once the player has signed in,
// loads the world behind the loading screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class MenuManager : public engine::Component {
 public:
  static constexpr const char* StartTarget = "World,World Crafting...";

  engine::Handle<engine::GameObject> VersionText, StartButton;
  // Says so when the release page could not be opened.
  engine::Handle<engine::GameObject> StoreResultText;

  void Awake() override;

  void OnClickStartButton();
  void OnClickSignInButton();
  void OnClickPlayStoreButton();

 private:
  void EndWorldRun();
};

}  // namespace game
