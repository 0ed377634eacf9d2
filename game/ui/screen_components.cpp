/*
 * Ties the names used in scene files to the C++ types, fields and methods behind them. One
 * function fills the registry it is given: it calls the registration functions of the panels,
 * dungeons, player and world, and lists the other screen components itself. Field binds a data
 * member that a layout can set, and Handler binds a method that a widget's event can call.
 */
#include "game/ui/screen_components.h"

#include "game/ui/dungeons/dungeon_components.h"
#include "game/ui/crafting/craft_screen_controller.h"
#include "engine/ui/image.h"
#include "game/ui/achievements_panel.h"
#include "game/ui/companions/companion_loader_follower.h"
#include "game/ui/companions/companion_manager.h"
#include "game/ui/chest_panel.h"
#include "game/ui/connection_notice.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/header.h"
#include "game/ui/localization.h"
#include "game/ui/panel_components.h"
#include "game/ui/player/player_components.h"
#include "game/ui/place_music.h"
#include "game/ui/player_preferences.h"
#include "game/ui/scene.h"
#include "game/ui/scene_loader.h"
#include "game/ui/shop_manager.h"
#include "game/ui/translated_text.h"
#include "game/ui/tutorial/quest_marker.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/world/world_components.h"

namespace game {

// Each string is the name a scene file has to use, and the compiler checks only the member pointer
// beside it. Renaming a member in C++ therefore leaves the string as it was, while changing a
// string cuts off the layouts that still use the old one. A new member that a layout must reach
// needs its own line here.
void RegisterScreenComponents(engine::ComponentRegistry& registry) {
  RegisterPanelComponents(registry);
  RegisterDungeonComponents(registry);
  RegisterPlayerComponents(registry);
  registry.Register<PlaceMusic>("PlaceMusic").Field("Place", &PlaceMusic::Place);
  // The two text size handlers take different numbers: OnChooseTextSize an index into the choices,
  // OnClickTextSize the percentage itself. For 125 % a dropdown passes 1 and a button passes 125.
  // Bound the wrong way round, a dropdown's 1 would be refused as a size and logged. Keep is an
  // internal step and has no name here.
  registry.Register<PlayerPreferences>("PlayerPreferences")
      .Field("NotificationsToggle", &PlayerPreferences::NotificationsToggle)
      .Field("TextSizeDropdown", &PlayerPreferences::TextSizeDropdown)
      .Field("SoundSlider", &PlayerPreferences::SoundSlider)
      .Field("MusicSlider", &PlayerPreferences::MusicSlider)
      .Field("MuteToggle", &PlayerPreferences::MuteToggle)
      .Handler("OnToggleNotifications", &PlayerPreferences::OnToggleNotifications)
      .Handler("OnChangeSoundVolume", &PlayerPreferences::OnChangeSoundVolume)
      .Handler("OnChangeMusicVolume", &PlayerPreferences::OnChangeMusicVolume)
      .Handler("OnToggleMute", &PlayerPreferences::OnToggleMute)
      .Handler("OnChooseTextSize", &PlayerPreferences::OnChooseTextSize)
      .Handler("OnClickTextSize", &PlayerPreferences::OnClickTextSize);
  using G = GlobalDatasComponent;
  // The registered name is "GlobalDatas", not the class name GlobalDatasComponent, so searching
  // scene files for the class name finds nothing.
  registry.Register<G>("GlobalDatas")
      .Field("SellButton", &G::SellButton)
      .Field("SellButtonText", &G::SellButtonText)
      .Field("InfoPanel", &G::InfoPanel)
      .Field("ActionButton", &G::ActionButton)
      .Field("ActionButtonText", &G::ActionButtonText)
      .Field("ActionButtonImage", &G::ActionButtonImage)
      .Field("FullText", &G::FullText)
      .Field("ItemInfoText", &G::ItemInfoText)
      .Field("InfoText", &G::InfoText)
      .Field("ItemSlot", &G::ItemSlot)
      .Field("UICanvas", &G::UICanvas)
      .Field("InfoPanelCanvas", &G::InfoPanelCanvas)
      .Field("AchievementsCanvas", &G::AchievementsCanvas)
      .Field("DungeonLoader", &G::DungeonLoader)
      .Field("CompanionLoader", &G::CompanionLoader)
      .Field("CompanionButton", &G::CompanionButton)
      .Field("BorderSprite", &G::BorderSprite)
      .Field("BorderEquippedSprite", &G::BorderEquippedSprite)
      .Field("FloatingTextPrefab", &G::FloatingTextPrefab)
      .Field("EmailSupport", &G::EmailSupport)
      .Field("IsDevMode", &G::IsDevMode);
  // Header has fields only, so no widget event can be bound to it by name.
  registry.Register<Header>("Header")
      .Field("ActionPointsText", &Header::ActionPointsText)
      .Field("DungeonPointsText", &Header::DungeonPointsText)
      .Field("CrownsText", &Header::CrownsText)
      .Field("OfflineMark", &Header::OfflineMark);
  registry.Register<ChestPanel>("ChestPanel")
      .Field("Canvas", &ChestPanel::Canvas)
      .Field("Content", &ChestPanel::Content)
      .Field("Dropdown", &ChestPanel::Dropdown)
      .Field("Loots", &ChestPanel::Loots);
  // The two buttons' actions are bound as handlers, while SignInButton is also a field, so that
  // the component can reach the button object itself.
  registry.Register<ConnectionNotice>("ConnectionNotice")
      .Field("Canvas", &ConnectionNotice::Canvas)
      .Field("Text", &ConnectionNotice::Text)
      .Field("SignInButton", &ConnectionNotice::SignInButton)
      .Handler("OnClickRetry", &ConnectionNotice::OnClickRetry)
      .Handler("OnClickSignIn", &ConnectionNotice::OnClickSignIn);
  // Only the member functions the menu bar calls are handlers. LoadSceneHelper and
  // LoadSceneAsynchronous are static and are called from code.
  registry.Register<Scene>("Scene")
      .Handler("LoadScene", &Scene::LoadScene)
      .Handler("LoadDungeonScene", &Scene::LoadDungeonScene);
  // No fields are needed, as it finds its bar and text by path below its own object. The
  // registration still matters: Scene::LoadSceneAsynchronous looks for this component on the
  // loader object, and without it destroys that object and stays on the current screen.
  registry.Register<SceneLoader>("SceneLoader");
  // Needs neither fields nor handlers: its work is done in Start.
  registry.Register<ShopManager>("ShopManager");
  registry.Register<CraftScreenController>("CraftScreenController");
  // Key is the label's only setting, and OnEnable shows its text, so a layout gives each label its
  // own key.
  registry.Register<TranslatedText>("TranslatedText").Field("Key", &TranslatedText::Key);
  registry.Register<Localization>("Localization");
  registry.Register<QuestMarker>("QuestMarker").Field("Pointer", &QuestMarker::Pointer);
  using T = TutorialManager;
  // QuestOk and QuestNOk differ by a single letter, as do their strings, so a slip between them
  // would still compile. NextButton and NextButtonWithStep are separate fields too.
  registry.Register<T>("TutorialManager")
      .Field("QuestOk", &T::QuestOk)
      .Field("QuestNOk", &T::QuestNOk)
      .Field("BookPanel", &T::BookPanel)
      .Field("OpenButton", &T::OpenButton)
      .Field("NextButton", &T::NextButton)
      .Field("NextButtonWithStep", &T::NextButtonWithStep)
      .Field("RewardsPanel", &T::RewardsPanel)
      .Handler("OnClickQuestButton", &T::OnClickQuestButton)
      .Handler("OnClickNextButton", &T::OnClickNextButton);
  using A = AchievementsPanel;
  // OpenButton, PrevPageButton and NextPageButton are methods despite their names, whereas
  // PrevButton and NextButton are fields. An event therefore has to name PrevPageButton, not
  // PrevButton.
  registry.Register<A>("AchievementsPanel")
      .Field("TitleText", &A::TitleText)
      .Field("LeftText", &A::LeftText)
      .Field("RightText", &A::RightText)
      .Field("PrevButton", &A::PrevButton)
      .Field("NextButton", &A::NextButton)
      .Handler("OpenButton", &A::OpenButton)
      .Handler("PrevPageButton", &A::PrevPageButton)
      .Handler("NextPageButton", &A::NextPageButton);
  using C = CompanionManager;
  // The place of the number varies: it ends HireButton1 and ButtonText1 but stands inside
  // Companion1Text and Companion1Wait. Layout names have to follow each string exactly. Hiring and
  // collecting gains have one handler each, although there are two buttons for either.
  registry.Register<C>("CompanionManager")
      .Field("LockedPanel", &C::LockedPanel)
      .Field("Items", &C::Items)
      .Field("ResetText", &C::ResetText)
      .Field("IntroText", &C::IntroText)
      .Field("CostText", &C::CostText)
      .Field("CompanionSlot1", &C::CompanionSlot1)
      .Field("CompanionSlot2", &C::CompanionSlot2)
      .Field("Companion1Text", &C::Companion1Text)
      .Field("Companion2Text", &C::Companion2Text)
      .Field("HireButton1", &C::HireButton1)
      .Field("ButtonText1", &C::ButtonText1)
      .Field("ButtonImage1", &C::ButtonImage1)
      .Field("HireButton2", &C::HireButton2)
      .Field("ButtonText2", &C::ButtonText2)
      .Field("ButtonImage2", &C::ButtonImage2)
      .Field("GainSlot1", &C::GainSlot1)
      .Field("GainSlot2", &C::GainSlot2)
      .Field("GetGainButton1", &C::GetGainButton1)
      .Field("GetGainButton2", &C::GetGainButton2)
      .Field("Companion1", &C::Companion1)
      .Field("Companion2", &C::Companion2)
      .Field("Companion1Wait", &C::Companion1Wait)
      .Field("Companion2Wait", &C::Companion2Wait)
      .Handler("OnClickHireCompanion", &C::OnClickHireCompanion)
      .Handler("OnClickResetCompanions", &C::OnClickResetCompanions)
      .Handler("OnClickGetGain", &C::OnClickGetGain);
  registry.Register<CompanionLoaderFollower>("CompanionLoaderFollower");
  RegisterWorldComponents(registry);
}

}  // namespace game
