// The sign-in panel: the e-mail and passphrase fields, the sign-in, create-account and cancel buttons, and a
// text for refusals. Made by the game's sign-in service, which its buttons call back; the buttons rest while the
// service's request is in flight.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class SignInPanel : public engine::Component {
 public:
  engine::Handle<engine::GameObject> EmailInput, PassphraseInput, ResultText;

  void OnClickSignIn();
  void OnClickCreateAccount();
  void OnClickCancel();

  std::string Email() const;
  std::string Passphrase() const;
  // Shows the translation of key in ResultText.
  void ShowResult(const char* key);
  // While a request is in flight, none of the buttons can be pressed.
  void SetBusy(bool busy);
};

}  // namespace game
