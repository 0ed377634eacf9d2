/*
 * Passes presses on the panel's buttons to the session's account sign-in service and gives that
 * service access to the panel's fields. Each press looks the service up anew through the world's
 * session and hands it this panel, from which the text of both inputs can be read and on which a
 * result or the busy state can be set.
 */
#include "game/services/sign_in_panel.h"

#include "engine/ui/text_field.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/services/account_sign_in_service.h"
#include "game/services/screen_objects.h"
#include "game/services/service_providers.h"

namespace game {

namespace {

// An unset handle or an object without a TextField reads as empty text, the same as a field left
// blank.
std::string FieldValue(const engine::Handle<engine::GameObject>& object) {
  const auto* field = object ? object->GetComponent<engine::TextField>() : nullptr;
  return field ? field->Value() : std::string();
}

// Null when the session's SignIn provider is empty or of another type; the three click handlers
// then do nothing.
AccountSignInService* Service(GameSession& session) {
  return dynamic_cast<AccountSignInService*>(ServiceProviders::Of(session).SignIn.get());
}

}  // namespace

void SignInPanel::OnClickSignIn() {
  if (AccountSignInService* service = Service(GameSession::Of(GetWorld()))) service->Submit(*this, false);
}

void SignInPanel::OnClickCreateAccount() {
  if (AccountSignInService* service = Service(GameSession::Of(GetWorld()))) service->Submit(*this, true);
}

void SignInPanel::OnClickCancel() {
  if (AccountSignInService* service = Service(GameSession::Of(GetWorld()))) service->Cancel(*this);
}

std::string SignInPanel::Email() const { return FieldValue(EmailInput); }

std::string SignInPanel::Passphrase() const { return FieldValue(PassphraseInput); }

// A key without a translation empties the text rather than showing the key itself.
void SignInPanel::ShowResult(const char* key) {
  ScreenObjects::SetText(ResultText, Utils::GetTranslationText(key).value_or(""));
}

void SignInPanel::SetBusy(bool busy) {
  for (const char* name : {"Card/SignInButton", "Card/CreateButton", "Card/CancelButton"})
    ScreenObjects::SetInteractable(Owner().Find(name), !busy);
}


}  // namespace game
