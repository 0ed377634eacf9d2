/*
 * Signs the player in on the menu and offers to move a saved game to this device. The silent and
 * the asked sign-in both end in OnAuthenticationFinished, where the Asked flag tells them apart.
 * The move is a separate request, sent by OnClickMoveGame and ended by OnMoveAnswer. The callbacks
 * reach the manager through a handle, so an answer that comes after the screen has changed is
 * dropped.
 */
#include "game/services/sign_in_manager.h"

#include "engine/platform/credential_store.h"
#include "engine/platform/error_log.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/net/api_connect.h"
#include "game/services/account_client.h"
#include "game/services/account_sign_in_service.h"
#include "game/services/screen_objects.h"
#include "game/services/service_providers.h"
#include "game/services/sign_in_service.h"

namespace game {

namespace {

// The call back to this manager, which may be gone (the screen changed) when the sign-in ends.
SignInService::Done BackTo(SignInManager& manager) {
  engine::Handle<SignInManager> self = engine::HandleOf(manager);
  return [self](const SignInResult& result) {
    if (SignInManager* alive = self.Get()) alive->OnAuthenticationFinished(result);
  };
}

}  // namespace

void SignInManager::Start() {
  const std::optional<std::string> token =
      engine::CredentialStore::Current().Get(AccountSignInService::TokenKey);
  // An empty token counts as none, so the service is not asked at all.
  if (token && !token->empty()) OnSignInSilently();
}

void SignInManager::OnSignInSilently() {
  // Set before the call, so the flag is right however soon the answer comes.
  Asked = false;
  ServiceProviders::Of(GameSession::Of(GetWorld())).SignIn->SignInSilently(BackTo(*this));
}

void SignInManager::OnSignIn() {
  Asked = true;
  // Clears the message of an earlier failed try, so that it does not stand while the new one is
  // under way.
  ScreenObjects::Show(NoInternetText, false);
  ServiceProviders::Of(GameSession::Of(GetWorld())).SignIn->SignIn(BackTo(*this));
}

void SignInManager::OnAuthenticationFinished(const SignInResult& result) {
  switch (result.Status) {
    case SignInResult::Outcome::Failed:
      engine::ErrorLog::Write("Sign-in failed: " + result.Reason);
      if (Asked) ScreenObjects::Show(NoInternetText, true);  // a silent try's failure leaves the menu as it was
      return;
    // A cancel is neither logged nor shown, and every object on the menu stays as it was.
    case SignInResult::Outcome::Canceled: return;
    case SignInResult::Outcome::Succeeded: break;
  }
  ScreenObjects::Show(NoInternetText, false);
  ScreenObjects::Show(SignInButton, false);
  ScreenObjects::Show(AccountHint, false);
  // Set either way, so a sign-in with no game to move also hides a button shown earlier.
  ScreenObjects::Show(MoveButton, result.CanMoveGame);
  ScreenObjects::SetText(HelloText, ScreenObjects::WithName("Hello", result.DisplayName));
}

void SignInManager::OnClickMoveGame() {
  const std::optional<std::string> token =
      engine::CredentialStore::Current().Get(AccountSignInService::TokenKey);
  // Disabled until OnMoveAnswer, so a second press cannot send a second move while the first is
  // under way.
  ScreenObjects::SetInteractable(MoveButton.Get(), false);
  AccountClient::Post(GameSession::Of(GetWorld()).Api(), "move", {{"IdToken", token.value_or("")}},
                      [self = engine::HandleOf(*this)](const AccountAnswer& answer) {
                        if (SignInManager* alive = self.Get()) alive->OnMoveAnswer(answer);
                      });
}

void SignInManager::OnMoveAnswer(const AccountAnswer& answer) {
  // Comes before the outcome is looked at: after a failure the button stays on screen and has to
  // be usable for another try.
  ScreenObjects::SetInteractable(MoveButton.Get(), true);
  ScreenObjects::Show(MoveResultText, true);
  if (!answer.Succeeded()) {
    engine::ErrorLog::Write("Moving the saved game failed: " + answer.Error);
    ScreenObjects::SetText(MoveResultText, Utils::GetTranslationText("GameMoveFailed").value_or(""));
    return;
  }
  ApiConnect& api = GameSession::Of(GetWorld()).Api();
  // The secret comes only with some answers; when present it is kept under this device's own
  // identifier, and otherwise the one already held stays.
  if (answer.DeviceSecret) api.KeepDeviceSecretFor(api.DeviceIdentifier(), *answer.DeviceSecret);
  ScreenObjects::Show(MoveButton, false);
  ScreenObjects::SetText(MoveResultText, Utils::GetTranslationText("GameMoved").value_or(""));
}

}  // namespace game
