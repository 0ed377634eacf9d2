/*
 * Ties the names used in scene files to the map's component types, their settable fields and the
 * plot's click handler. The strings are the contract with those files: renaming a C++ member is
 * harmless while its string stays the same.
 */
#include "game/ui/world/world_components.h"

#include "game/ui/world/drag_manager.h"
#include "game/ui/world/farm_slot.h"
#include "game/ui/world/the_camera.h"
#include "game/ui/world/world_screen.h"

namespace game {

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
  using W = WorldScreen;
  // Scene files name the world screen's controller "WorldManager", as the map's rules are named.
  registry.Register<W>("WorldManager")
      .Field("PlayerTile", &W::PlayerTile)
      .Field("LeftTile", &W::LeftTile)
      .Field("TopTile", &W::TopTile)
      .Field("BottomTile", &W::BottomTile)
      .Field("RightTile", &W::RightTile)
      .Field("WoodsTiles", &W::WoodsTiles)
      .Field("HuntTile", &W::HuntTile)
      .Field("MineButton", &W::MineButton)
      .Field("WoodButton", &W::WoodButton)
      .Field("HuntButton", &W::HuntButton)
      .Field("MenuButton", &W::MenuButton);
  // No fields are offered: Awake sets the camera's position and size itself.
  registry.Register<TheCamera>("TheCamera");
  // FarmData and CityId are left out because Bind supplies them at run time.
  registry.Register<FarmSlot>("FarmSlot")
      .Field("CellX", &FarmSlot::CellX)
      .Field("CellY", &FarmSlot::CellY)
      .Field("ItemSprite", &FarmSlot::ItemSprite)
      .Field("LockedSprite", &FarmSlot::LockedSprite)
      .Field("TimeText", &FarmSlot::TimeText)
      .Field("RipeMark", &FarmSlot::RipeMark)
      .Handler("OnClickEvent", &FarmSlot::OnClickEvent);
  // Its drag flag is static, so there is nothing to set per object.
  registry.Register<DragManager>("DragManager");
}

}  // namespace game
