// The game's own sign-in service, over the web API's accounts (see AccountClient). Signing in silently
// renews the token kept in the protected credential store under "IdToken"; signing in interactively opens
// the sign-in panel (e-mail and passphrase, sign in or create an account, cancel) over the current screen,
// where a wrong passphrase is said and the player may try again. A success keeps the token only in the
// credential store, "Email" and "Name" in the stored settings.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/services/sign_in_service.h"

namespace game {

class SignInPanel;

class AccountSignInService : public SignInService {
 public:
  static constexpr const char* PanelTemplate = "Prefabs/Panels/SignInPanel";
  static constexpr const char* TokenKey = "IdToken";

  void SignInSilently(Done done) override;
  void SignIn(Done done) override;
  void SignOut() override;
  void Disconnect() override;

  // --- the panel's buttons
  // Signs in (or creates the account) with what the panel holds; the panel shows a refusal, or closes on
  // success and on a failure to reach the server.
  void Submit(SignInPanel& panel, bool createAccount);
  void Cancel(SignInPanel& panel);

 private:
  void Finish(SignInPanel* panel, const SignInResult& result);
  // A sign-in succeeded: its token in the credential store, its e-mail and name in the stored settings.
  static void Keep(const SignInResult& signedIn);

  Done Pending;
  engine::Handle<engine::GameObject> Panel;
};

}  // namespace game
