/*
 * Puts the screens' static pointers, the drag flag and the scene bookkeeping back to starting
 * values by plain assignment. It destroys nothing: objects that the pointers named are left to
 * their owners. The assignments do not depend on one another, so their order is free.
 */
#include "game/ui/ui_state.h"

#include "game/ui/crafting/craft_screen_controller.h"
#include "game/ui/dungeons/dungeon_screen.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/panel_manager.h"
#include "game/ui/player/player_panel_datas.h"
#include "game/ui/scene.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/world/drag_manager.h"
#include "game/ui/world/the_camera.h"
#include "game/ui/world/world_screen.h"

namespace game {

void UiState::Reset() {
  GlobalDatasComponent::Instance = nullptr;
  PanelManager::CityPanel = nullptr;
  PanelManager::CraftInfoPanel = nullptr;
  Scene::activeScene = "World";
  Scene::loader = nullptr;
  Scene::timePast = 0;
  WorldScreen::Instance = nullptr;
  TheCamera::CameraStatic = nullptr;
  DragManager::IsDragging = false;
  CraftScreenController::Instance = nullptr;
  DungeonScreen::Instance = nullptr;
  PlayerPanelDatas::Instance = nullptr;
  TutorialManager::Instance = nullptr;
}

}  // namespace game
