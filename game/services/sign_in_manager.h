// Signs the player in on the Menu screen (on the object named "SignInManager"). Playing needs no account: the
// device's own record is played. A returning account holder is signed in silently as the menu starts (the
// stored token, renewed), and a failure there says nothing, the player plays on; the sign-in button opens the
// sign-in panel each time it is pressed (a cancel leaves the menu as it was), and a failure to reach the
// server from there is said. Once signed in the menu greets the player and hides the sign-in button. When the
// account's game lives on another device and this device's is new, the player is offered to continue that
// saved game here, which moves it to this device.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/services/account_client.h"
#include "game/services/sign_in_result.h"

namespace game {

class SignInManager : public engine::Component {
 public:
  static constexpr const char* ObjectName = "SignInManager";

  engine::Handle<engine::GameObject> SignInButton, AccountHint, HelloText, NoInternetText;
  // "Continue your saved game" and what came of it.
  engine::Handle<engine::GameObject> MoveButton, MoveResultText;
  void Start() override;

  void OnSignInSilently();
  void OnSignIn();
  void OnAuthenticationFinished(const SignInResult& result);
  void OnClickMoveGame();

 private:
  void OnMoveAnswer(const AccountAnswer& answer);

  // The sign-in under way asked the player (a failure then is said), rather than the silent one.
  bool Asked = false;
};

}  // namespace game
