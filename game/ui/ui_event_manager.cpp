#include "game/ui/ui_event_manager.h"

#include "game/progression/translation.h"
#include "game/ui/panel_manager.h"
#include "game/world/harvest_manager.h"

namespace game {

void UIEventManager::OnClickDisplayInfoPanel(std::string key) {
  PanelManager::ShowInfoPanel(InfoPanelRequest::Message(Translation(key)));
}

void UIEventManager::OnClickHarvest(std::string type) { HarvestManager::OnClickHarvest(type); }

}  // namespace game
