#include "game/ui/screen_components.h"

#include "game/ui/dungeons/dungeon_components.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/localization.h"
#include "game/ui/panel_components.h"
#include "game/ui/player/player_components.h"
#include "game/ui/player_preferences.h"
#include "game/ui/scene.h"
#include "game/ui/scene_loader.h"
#include "game/ui/shop_manager.h"
#include "game/ui/translated_text.h"

namespace game {

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
  RegisterPanelComponents(registry);
  RegisterDungeonComponents(registry);
  RegisterPlayerComponents(registry);
  registry.Register<PlayerPreferences>("PlayerPreferences")
      .Field("NotificationsToggle", &PlayerPreferences::NotificationsToggle)
      .Field("TextSizeDropdown", &PlayerPreferences::TextSizeDropdown)
      .Handler("OnToggleNotifications", &PlayerPreferences::OnToggleNotifications)
      .Handler("OnChooseTextSize", &PlayerPreferences::OnChooseTextSize)
      .Handler("OnClickTextSize", &PlayerPreferences::OnClickTextSize);
  using G = GlobalDatasComponent;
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
      .Field("ChestCanvas", &G::ChestCanvas)
      .Field("UICanvas", &G::UICanvas)
      .Field("InfoPanelCanvas", &G::InfoPanelCanvas)
      .Field("AchievementsCanvas", &G::AchievementsCanvas)
      .Field("ChestContent", &G::ChestContent)
      .Field("ChestDropdown", &G::ChestDropdown)
      .Field("HeaderActionPointsText", &G::HeaderActionPointsText)
      .Field("HeaderDungeonPointsText", &G::HeaderDungeonPointsText)
      .Field("HeaderCrownsText", &G::HeaderCrownsText)
      .Field("DungeonLoader", &G::DungeonLoader)
      .Field("CompanionLoader", &G::CompanionLoader)
      .Field("CompanionButton", &G::CompanionButton)
      .Field("ChestLoots", &G::ChestLoots)
      .Field("ConnectionCanvas", &G::ConnectionCanvas)
      .Field("ConnectionText", &G::ConnectionText)
      .Field("BorderSprite", &G::BorderSprite)
      .Field("BorderEquippedSprite", &G::BorderEquippedSprite)
      .Field("FloatingTextPrefab", &G::FloatingTextPrefab)
      .Field("EmailSupport", &G::EmailSupport)
      .Field("IsDevMode", &G::IsDevMode)
      .Handler("OnClickRetry", &G::OnClickRetry);
  registry.Register<Scene>("Scene")
      .Handler("LoadScene", &Scene::LoadScene)
      .Handler("LoadDungeonScene", &Scene::LoadDungeonScene);
  registry.Register<SceneLoader>("SceneLoader");
  registry.Register<ShopManager>("ShopManager");
  registry.Register<TranslatedText>("TranslatedText").Field("Key", &TranslatedText::Key);
  registry.Register<Localization>("Localization");
}

}  // namespace game
