/*
 * Runs the two ways of signing in and reports outcomes through the caller's callback. The silent
 * way posts the stored token and replaces it on success. The interactive way opens a panel and
 * parks the callback in Pending; Submit may then run several times, until Finish closes the panel,
 * stores a success and calls the callback. Both ways turn the server's answer into a SignInResult
 * with FromAnswer and store it with Keep.
 */
#include "game/services/account_sign_in_service.h"

#include "engine/core/world.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/error_log.h"
#include "engine/platform/settings.h"
#include "game/core/game_session.h"
#include "game/services/account_client.h"
#include "game/services/sign_in_panel.h"

namespace game {

namespace {

using Outcome = SignInResult::Outcome;

// A sign-in counts only with a token: a 200 answer with no Error but an empty IdToken becomes
// Failed with "the server gave no token".
SignInResult FromAnswer(const AccountAnswer& answer) {
  SignInResult result;
  if (!answer.Succeeded() || answer.IdToken.empty()) {
    result.Status = Outcome::Failed;
    result.Reason = answer.Error.empty() ? "the server gave no token" : answer.Error;
    return result;
  }
  result.Status = Outcome::Succeeded;
  result.Email = answer.Email;
  result.DisplayName = answer.Name;
  result.IdToken = answer.IdToken;
  result.CanMoveGame = answer.CanMoveGame;
  return result;
}

// The refusals the player can act on, by status: the panel says them and stays open.
const char* RefusalKey(long status) {
  switch (status) {
    case 400: return "SignInInvalid";
    case 401: return "SignInWrong";
    case 409: return "SignInTaken";
    case 429: return "SignInTooMany";
    default: return nullptr;
  }
}

}  // namespace

void AccountSignInService::SignInSilently(Done done) {
  const std::optional<std::string> token = engine::CredentialStore::Current().Get(TokenKey);
  if (!token || token->empty()) {
    SignInResult result;
    result.Reason = "no stored token";
    done(result);
    return;
  }
  ApiConnect& api = GameSession::Of(*engine::World::Current()).Api();
  // The lambda does not capture this: Keep is static, so handling the answer needs nothing of the
  // service object.
  AccountClient::Post(api, "refresh", {{"IdToken", *token}}, [done = std::move(done)](const AccountAnswer& answer) {
    // A token the server no longer takes (expired, or its account gone) is of no further use.
    if (answer.Status == 401) engine::CredentialStore::Current().Delete(TokenKey);
    // Failures other than 401, such as status 0, leave the token stored for a later attempt.
    const SignInResult result = FromAnswer(answer);
    if (result.Status == Outcome::Succeeded) Keep(result);
    done(result);
  });
}

void AccountSignInService::SignIn(Done done) {
  if (Panel) Panel->Destroy();
  base::Result<engine::GameObject*> made = engine::World::Current()->Instantiate(PanelTemplate);
  if (!made) {
    SignInResult failed;
    failed.Reason = "the sign-in panel could not be made: " + made.Error().Message;
    done(failed);
    return;
  }
  Panel = made.Value()->Self();
  Pending = std::move(done);
}

void AccountSignInService::Submit(SignInPanel& panel, bool createAccount) {
  const std::string email = panel.Email();
  const std::string passphrase = panel.Passphrase();
  if (email.empty() || passphrase.empty()) return panel.ShowResult("SignInInvalid");
  panel.SetBusy(true);
  // The answer lands between frames; the panel may have gone by then (its screen changed).
  AccountClient::Post(GameSession::Of(panel.GetWorld()).Api(), createAccount ? "create" : "sign-in", {{"Email", email}, {"Passphrase", passphrase}},
                      [this, self = engine::HandleOf(panel)](const AccountAnswer& answer) {
                        SignInPanel* alive = self.Get();
                        if (!alive) return;
                        alive->SetBusy(false);
                        // With 401, RefusalKey gives SignInWrong: the panel stays and Pending is
                        // untouched, so the next try reports to the same caller. Status 0 or 500
                        // has no key and goes on to Finish as Failed.
                        if (!answer.Succeeded()) {
                          if (const char* key = RefusalKey(answer.Status)) return alive->ShowResult(key);
                        }
                        Finish(alive, FromAnswer(answer));
                      });
}

void AccountSignInService::Cancel(SignInPanel& panel) {
  SignInResult canceled;
  canceled.Status = Outcome::Canceled;
  Finish(&panel, canceled);
}

void AccountSignInService::Finish(SignInPanel* panel, const SignInResult& result) {
  if (panel) panel->Owner().Destroy();
  Panel = {};
  if (result.Status == Outcome::Succeeded) Keep(result);
  // Pending is emptied before the call because done may start a new SignIn, which sets Pending
  // again; clearing it afterwards would lose that callback. The explicit nullptr is needed since a
  // moved-from std::function has an unspecified value.
  Done done = std::move(Pending);
  Pending = nullptr;
  if (done) done(result);
}

void AccountSignInService::Keep(const SignInResult& signedIn) {
  engine::CredentialStore::Current().Set(TokenKey, signedIn.IdToken);
  engine::Settings& settings = engine::Settings::Current();
  settings.SetString("Email", signedIn.Email);
  settings.SetString("Name", signedIn.DisplayName);
}

void AccountSignInService::SignOut() { engine::CredentialStore::Current().Delete(TokenKey); }

// Unlike SignOut, which leaves the e-mail and name in the settings, this forgets them too.
void AccountSignInService::Disconnect() {
  SignOut();
  engine::Settings& settings = engine::Settings::Current();
  settings.Delete("Email");
  settings.Delete("Name");
}

}  // namespace game
