/*
 * Fills the Option screen when it starts and answers its buttons. Start reads the player record,
 * the service settings and the credential store, and sets the texts and the buttons' visibility
 * from them. A change of language or name is not patched into the labels one by one: the new value
 * is stored first and the scene is loaded again, so that Start draws the result. The name check
 * and the sign-in end later, in callbacks that hold a handle to this object and do nothing once it
 * is gone.
 */
#include "game/services/option_manager.h"

#include "engine/core/world.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/page_origin.h"
#include "engine/platform/settings.h"
#include "engine/runner/app.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/net/api_connect.h"
#include "game/net/path_segment.h"
#include "game/records/player.h"
#include "game/services/account_sign_in_service.h"
#include "game/services/screen_objects.h"
#include "game/services/service_providers.h"
#include "game/services/service_settings.h"
#include "game/services/sign_in_service.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/panel_manager.h"
#include "game/ui/scene.h"
#include "game/ui/screen_handles.h"
#include "game/ui/translated_text.h"

namespace game {

namespace {

// The leading space parts the value from the label it is appended to. Only the text is escaped,
// before the tags go round it, so a "<" in it shows as a character while <b> stays markup.
std::string Bold(const std::string& text) { return " <b>" + engine::RichText::Escape(text) + "</b>"; }

// The deployment's own address wins; without one the run's GlobalDatasComponent gives it. With
// neither the result is empty, which the caller shows as a label with nothing after it.
std::string SupportAddress(GameSession& session) {
  const std::string& configured = ServiceProviders::Of(session).Settings.SupportEmail;
  if (!configured.empty()) return configured;
  const GlobalDatasComponent* run = ScreenHandles::Of(session).Globals.Get();
  return run ? run->EmailSupport : std::string();
}

}  // namespace

void OptionManager::Start() {
  GameSession& session = GameSession::Of(GetWorld());
  // In a scene of another name the texts and buttons stay as the scene laid them out.
  if (GetWorld().ActiveSceneName() != ScreenName) return;
  const Player& player = session.Record();
  // Opened from the menu before any run has brought the record: the device the web API client speaks for.
  const std::string device = player.DeviceUniqueIdentifier.value_or(session.Api().DeviceIdentifier());
  ScreenObjects::AppendText(DeviceIdText, Bold(device));
  ScreenObjects::AppendText(DeviceInfoText, Bold(SupportAddress(session)));
  // WithName escapes the name itself, so it does not go through Bold; a player without a name gets
  // an empty one in the sentence.
  ScreenObjects::SetText(NameInfoText, ScreenObjects::WithName("NameInfo", player.Pseudo.value_or("")));
  // A stored token is enough to count as signed in: the server is not asked here whether it still
  // accepts it.
  const bool signedIn = engine::CredentialStore::Current().Get(AccountSignInService::TokenKey).has_value();
  ScreenObjects::Show(SignOutButton, signedIn);
  // With no token but an "Email" setting left behind, sign-out is hidden while both disconnect and
  // the account button show.
  ScreenObjects::Show(DisconnectButton, signedIn || engine::Settings::Current().Has("Email"));
  ScreenObjects::Show(AccountButton, !signedIn);
  ScreenObjects::Show(QuitButton, !engine::PageOrigin());
  MarkChosenLanguage();
}

// Adds the mark to the chosen button and takes none away from the other, so it relies on freshly
// loaded buttons, as after the reload in OnClickChangeLang. Without a table the chosen language is
// empty, matches neither name, and nothing is marked.
void OptionManager::MarkChosenLanguage() {
  const engine::LocalizationTable* table = engine::LocalizationTable::Current();
  const std::string chosen = table ? table->CurrentLanguage() : std::string();
  const std::pair<engine::GameObject*, const char*> buttons[] = {{EnglishButton.Get(), "English"},
                                                                 {FrenchButton.Get(), "French"}};
  for (const auto& [button, language] : buttons) {
    if (!button || chosen != language) continue;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetSpritePath(ChosenSprite);
    if (engine::GameObject* check = button->Find("Chosen")) check->SetActive(true);
  }
}

void OptionManager::OnClickChangeLang(std::string lang) {
  engine::LocalizationTable* table = engine::LocalizationTable::Current();
  // The table stores the language it is switched to, so the choice outlives this run.
  if (!table || !table->SetCurrentLanguage(lang)) {
    engine::ErrorLog::Write("The language '" + lang + "' is not one the game knows");
    return;
  }
  // The table is already switched here, so the labels redrawn below and the scene loaded last both
  // read the new language. The name is copied first because the load replaces the active scene.
  const std::string active(GetWorld().ActiveSceneName());
  if (active != "Menu") PanelManager::RefreshChestFilters(GameSession::Of(GetWorld()));
  TranslatedText::RefreshAll(GetWorld());
  Scene::LoadSceneHelper(active, true);
}

// Settles what it can without the server: an unchanged name only clears the last message, and an
// empty one is refused through the same path as a failed request. The order decides one case: a
// player with no name yet who leaves the field empty counts as unchanged, not as refused.
void OptionManager::OnClickChangeName() {
  GameSession& session = GameSession::Of(GetWorld());
  const auto* field = NameInput ? NameInput->GetComponent<engine::TextField>() : nullptr;
  const std::string name = field ? field->Value() : std::string();
  Player& player = session.Record();
  // The player's own name is theirs already: the server would call it taken.
  if (name == player.Pseudo.value_or("")) {
    ScreenObjects::SetText(NameResultText, "");
    return;
  }
  if (name.empty()) {
    OnNameAnswer(name, std::nullopt);
    return;
  }
  // The answer lands between frames: the screen may be gone by then.
  ApiConnect& api = session.Api();
  // Escaping keeps a name such as "a/b" within one segment of the route. The name is captured by
  // value, so the one saved is the one the server checked, even if the field is edited meanwhile.
  api.StartGet("check-name/" + EscapePathSegment(name), [&api, self = engine::HandleOf(*this), name] {
    if (OptionManager* options = self.Get()) options->OnNameAnswer(name, api.json);
  });
}

void OptionManager::OnNameAnswer(const std::string& name, const std::optional<std::string>& answer) {
  GameSession& session = GameSession::Of(GetWorld());
  // Only the exact text "true" accepts the name; a failed request and any other answer give the
  // same message and leave the record alone.
  if (!answer || *answer != "true") {
    ScreenObjects::SetText(NameResultText, Utils::GetTranslationText("NameResultNok").value_or(""));
    return;
  }
  session.Record().Pseudo = name;
  session.Saves().MarkChanged();  // outside a run, start-up's first save brings it
  Scene::LoadSceneHelper(ScreenName, true);
}

void OptionManager::OnClickSignOut() {
  // Comes before the menu is loaded, because the menu's SignInManager looks for a stored token as
  // soon as it starts.
  ServiceProviders::Of(GameSession::Of(GetWorld())).SignIn->SignOut();
  OnClickMenu();
}

void OptionManager::OnClickDisconnect() {
  ServiceProviders::Of(GameSession::Of(GetWorld())).SignIn->Disconnect();
  OnClickMenu();
}

void OptionManager::OnClickAccount() {
  ServiceProviders::Of(GameSession::Of(GetWorld()))
      .SignIn->SignIn([self = engine::HandleOf(*this)](const SignInResult& result) {
        OptionManager* options = self.Get();
        if (!options || result.Status == SignInResult::Outcome::Canceled) return;
        if (result.Status == SignInResult::Outcome::Failed) {
          engine::ErrorLog::Write("Sign-in from the options failed: " + result.Reason);
          // The message shares NameResultText with the name check, so the next check writes over
          // it.
          ScreenObjects::SetText(options->NameResultText, Utils::GetTranslationText("NoInternet").value_or(""));
          return;
        }
        Scene::LoadSceneHelper(ScreenName, true);  // the account's buttons change
      });
}

void OptionManager::OnClickQuit() {
  if (engine::App* app = engine::App::Current()) app->RequestQuit();
}

void OptionManager::OnClickMenu() { Scene::LoadSceneAsynchronous("Menu"); }

}  // namespace game
