// Signs the player in on the Menu screen (on the object named "SignInManager"): silently with the stored
// token first, then, when that fails, one interactive try per menu visit; the start button shows once the
// player is signed in. When the account's game lives on another device and this device's is new, the
// player is offered to continue that saved game here, which moves it to this device.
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

  engine::Handle<engine::GameObject> StartButton, SignInButton, HelloText, NoInternetText;
  // "Continue your saved game" and what came of it.
  engine::Handle<engine::GameObject> MoveButton, MoveResultText;
  // The one retry after a failed silent sign-in is used (a new menu visit starts again).
  bool ErroFlag = false;

  void OnSignInSilently();
  void OnSignIn();
  void OnAuthenticationFinished(const SignInResult& result);
  void OnClickMoveGame();

 private:
  void OnMoveAnswer(const AccountAnswer& answer);
};

}  // namespace game
