#include "game/ui/ui_state.h"

#include "game/ui/global_datas_component.h"
#include "game/ui/panel_manager.h"
#include "game/ui/scene.h"

namespace game {

void UiState::Reset() {
  GlobalDatasComponent::Instance = nullptr;
  GlobalDatasComponent::ForceDevMode = false;
  PanelManager::CityPanel = nullptr;
  PanelManager::CraftInfoPanel = nullptr;
  Scene::activeScene = "World";
  Scene::loader = nullptr;
  Scene::timePast = 0;
}

}  // namespace game
