#include "game/services/sign_in_panel.h"

#include "engine/ui/text_field.h"
#include "game/core/utils.h"
#include "game/services/account_sign_in_service.h"
#include "game/services/screen_objects.h"

namespace game {

namespace {

std::string FieldValue(const engine::Handle<engine::GameObject>& object) {
  const auto* field = object ? object->GetComponent<engine::TextField>() : nullptr;
  return field ? field->Value() : std::string();
}

AccountSignInService* Service() { return dynamic_cast<AccountSignInService*>(&SignInService::Current()); }

}  // namespace

void SignInPanel::OnClickSignIn() {
  if (AccountSignInService* service = Service()) service->Submit(*this, false);
}

void SignInPanel::OnClickCreateAccount() {
  if (AccountSignInService* service = Service()) service->Submit(*this, true);
}

void SignInPanel::OnClickCancel() {
  if (AccountSignInService* service = Service()) service->Cancel(*this);
}

std::string SignInPanel::Email() const { return FieldValue(EmailInput); }

std::string SignInPanel::Passphrase() const { return FieldValue(PassphraseInput); }

void SignInPanel::ShowResult(const char* key) {
  ScreenObjects::SetText(ResultText, Utils::GetTranslationText(key).value_or(""));
}

void SignInPanel::SetBusy(bool busy) {
  for (const char* name : {"Card/SignInButton", "Card/CreateButton", "Card/CancelButton"})
    ScreenObjects::SetInteractable(Owner().Find(name), !busy);
}


}  // namespace game
