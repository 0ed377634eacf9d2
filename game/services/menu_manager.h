// The controller of the Menu screen, where the game opens and where the player comes back to. Its start-up
// ends the world's run (its kept objects go, and with them the run: the session's save queue sends the record
// as it is then, while the menu draws), shows the version, and picks the first language
// from the system's when the player has none stored. The start button (play), shown once the version check
// has answered, loads the world behind the loading screen on this device's own record, with or without an
// account; the sign-in button opens the sign-in panel (an account carries the game to another device), and
// the options button the options screen.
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
  void OnClickOptionsButton();
  void OnClickPlayStoreButton();

 private:
  void EndWorldRun();
};

}  // namespace game
