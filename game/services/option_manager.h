// The controller of the Option screen: the device identifier and the support address, the language switch
// (kept across runs; every label, those kept across screens included, is drawn again in the new language at
// once), the player-name change, which the web API must accept first, and signing out or disconnecting the
// account, both of which return to the menu; they show only where there is something to sign out of (a
// stored token) or to forget (a token, or the account's e-mail address and name). Without a stored token the
// account button opens the sign-in panel (sign in or create an account, to carry the game to another device).
// The chosen language's button is marked; Quit closes the game as closing its window does (the last save is
// flushed first, App::RequestQuit); it shows only where the game was installed, as a browser's page is closed
// by the browser.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class OptionManager : public engine::Component {
 public:
  static constexpr const char* ScreenName = "Option";

  engine::Handle<engine::GameObject> DeviceIdText, DeviceInfoText, NameResultText, NameInfoText, NameInput;
  engine::Handle<engine::GameObject> SignOutButton, DisconnectButton, AccountButton, QuitButton;
  engine::Handle<engine::GameObject> EnglishButton, FrenchButton;
  static constexpr const char* ChosenSprite = "Sprites/UI/ButtonPressed";

  void Start() override;

  void OnClickChangeLang(std::string lang);
  void OnClickChangeName();
  void OnClickSignOut();
  void OnClickDisconnect();
  void OnClickAccount();
  void OnClickQuit();
  void OnClickMenu();

 private:
  // The name check's answer (none: the request failed), taken once it has landed.
  void OnNameAnswer(const std::string& name, const std::optional<std::string>& answer);
  void MarkChosenLanguage();
};

}  // namespace game
