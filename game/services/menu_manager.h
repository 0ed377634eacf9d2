// The controller of the Menu screen, where the game opens and where the player comes back to. Its start-up
// ends the world's run (the record is posted first and the saves in flight get a few seconds to arrive, so
// leaving the world never drops the last moments of play), shows the version, and picks the first language
// from the system's when the player has none stored. The start button, shown once the player has signed in,
// loads the world behind the loading screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class MenuManager : public engine::Component {
 public:
  // How long leaving the world waits for its saves to reach the server.
  static constexpr double SaveWaitSeconds = 3;
  static constexpr const char* StartTarget = "World,World Crafting...";

  engine::Handle<engine::GameObject> VersionText, StartButton;
  // Says so when the release page could not be opened.
  engine::Handle<engine::GameObject> StoreResultText;

  void Awake() override;

  void OnClickStartButton();
  void OnClickSignInButton();
  void OnClickPlayStoreButton();

 private:
  static void EndWorldRun();
};

}  // namespace game
