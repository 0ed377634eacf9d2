/*
 * Binds the service screens' component types to the names that scene files use for them. Each
 * Register call names a type, each Field a member the scene can fill in and each Handler a method
 * it can call. The compiler checks the member pointers but not the strings, so renaming a string
 * here also means changing the scenes that use it.
 */
#include "game/services/service_components.h"

#include "game/services/advert_card.h"
#include "game/services/menu_manager.h"
#include "game/services/option_manager.h"
#include "game/services/remote_settings.h"
#include "game/services/rewarded_ad_button.h"
#include "game/services/sign_in_manager.h"
#include "game/services/sign_in_panel.h"

namespace game {

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
  registry.Register<MenuManager>("MenuManager")
      .Field("VersionText", &MenuManager::VersionText)
      .Field("StartButton", &MenuManager::StartButton)
      .Field("StoreResultText", &MenuManager::StoreResultText)
      .Handler("OnClickStartButton", &MenuManager::OnClickStartButton)
      .Handler("OnClickSignInButton", &MenuManager::OnClickSignInButton)
      .Handler("OnClickOptionsButton", &MenuManager::OnClickOptionsButton)
      .Handler("OnClickPlayStoreButton", &MenuManager::OnClickPlayStoreButton);
  // OnSignIn has no entry, so it is reached from code and not by name from a scene; the move
  // button's press is the one handler here.
  registry.Register<SignInManager>("SignInManager")
      .Field("SignInButton", &SignInManager::SignInButton)
      .Field("AccountHint", &SignInManager::AccountHint)
      .Field("HelloText", &SignInManager::HelloText)
      .Field("NoInternetText", &SignInManager::NoInternetText)
      .Field("MoveButton", &SignInManager::MoveButton)
      .Field("MoveResultText", &SignInManager::MoveResultText)
      .Handler("OnClickMoveGame", &SignInManager::OnClickMoveGame);
  registry.Register<SignInPanel>("SignInPanel")
      .Field("EmailInput", &SignInPanel::EmailInput)
      .Field("PassphraseInput", &SignInPanel::PassphraseInput)
      .Field("ResultText", &SignInPanel::ResultText)
      .Handler("OnClickSignIn", &SignInPanel::OnClickSignIn)
      .Handler("OnClickCreateAccount", &SignInPanel::OnClickCreateAccount)
      .Handler("OnClickCancel", &SignInPanel::OnClickCancel);
  // Needs no handler: its Start sets off the whole check, and the request answers carry it on.
  registry.Register<RemoteSettings>("RemoteSettings")
      .Field("MenuButtons", &RemoteSettings::MenuButtons)
      .Field("UpdatePanel", &RemoteSettings::UpdatePanel)
      .Field("NoInternetText", &RemoteSettings::NoInternetText)
      .Field("PlayStoreButton", &RemoteSettings::PlayStoreButton);
  // OnClickChangeLang is the one handler here that takes an argument, the language. It has to be
  // spelled as the localization table knows it, "English" or "French" for the two buttons that
  // MarkChosenLanguage compares.
  registry.Register<OptionManager>("OptionManager")
      .Field("DeviceIdText", &OptionManager::DeviceIdText)
      .Field("DeviceInfoText", &OptionManager::DeviceInfoText)
      .Field("NameResultText", &OptionManager::NameResultText)
      .Field("NameInfoText", &OptionManager::NameInfoText)
      .Field("NameInput", &OptionManager::NameInput)
      .Field("SignOutButton", &OptionManager::SignOutButton)
      .Field("DisconnectButton", &OptionManager::DisconnectButton)
      .Field("AccountButton", &OptionManager::AccountButton)
      .Field("QuitButton", &OptionManager::QuitButton)
      .Field("EnglishButton", &OptionManager::EnglishButton)
      .Field("FrenchButton", &OptionManager::FrenchButton)
      .Handler("OnClickAccount", &OptionManager::OnClickAccount)
      .Handler("OnClickQuit", &OptionManager::OnClickQuit)
      .Handler("OnClickChangeLang", &OptionManager::OnClickChangeLang)
      .Handler("OnClickChangeName", &OptionManager::OnClickChangeName)
      .Handler("OnClickSignOut", &OptionManager::OnClickSignOut)
      .Handler("OnClickDisconnect", &OptionManager::OnClickDisconnect)
      .Handler("OnClickMenu", &OptionManager::OnClickMenu);
  // No handler is registered because Start connects the press itself. The placement has a default
  // in the class, "rewardedVideo", which holds when a scene sets none.
  registry.Register<RewardedAdButton>("RewardedAdButton").Field("MyPlacementId", &RewardedAdButton::MyPlacementId);
  // The two durations are registered beside the object references, so a scene can set the card's
  // timing without a change in code.
  registry.Register<AdvertCard>("AdvertCard")
      .Field("TipText", &AdvertCard::TipText)
      .Field("CountdownText", &AdvertCard::CountdownText)
      .Field("SkipButton", &AdvertCard::SkipButton)
      .Field("DurationSeconds", &AdvertCard::DurationSeconds)
      .Field("SkipAfterSeconds", &AdvertCard::SkipAfterSeconds)
      .Handler("OnClickSkip", &AdvertCard::OnClickSkip);
}

}  // namespace game
