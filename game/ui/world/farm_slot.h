// One farm plot object of the world map, tagged "FarmSlot": twelve sit beside the cities, three a city, in
// city order under one parent. It stands on its map cell (CellX, CellY), following the camera, and shows the
// plot it is bound to: a lock while locked, the growing crop with the time left under it, or the ripe crop with
// a mark. Each frame a growing plot checks whether its time is up. Its button calls OnClickEvent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class FarmSlot : public engine::Component {
 public:
  static constexpr const char* Tag = "FarmSlot";

  // --- set in the world screen
  int32_t CellX = 0;
  int32_t CellY = 0;
  engine::Handle<engine::GameObject> ItemSprite;   // the seed's or crop's picture
  engine::Handle<engine::GameObject> LockedSprite;  // the lock of a plot not bought
  engine::Handle<engine::GameObject> TimeText;      // the time left of a growing plot, in its child "Text"
  engine::Handle<engine::GameObject> RipeMark;      // shown on a ripe plot

  // --- set by the binding
  // The index in the player's FarmDatas of the plot shown here; none while locked.
  std::optional<size_t> FarmData;
  int32_t CityId = 0;

  int32_t PlaceInCity = 0;  // 0 to 2: the order in which the city's plots are bought

  // Shows the plot of farmIndex (none: locked) at placeInCity of city cityId. Of the locked plots, the next
  // to buy shows its lock plainly and the ones after it a faded lock.
  void Bind(std::optional<size_t> farmIndex, int32_t cityId, int32_t placeInCity);
  // The picture of the bound plot's item: the growing crop's farm picture or the ripe crop's own picture.
  void DisplayItemSprite();

  void OnClickEvent();
  void Update() override;
  void LateUpdate() override;

 private:
  void RefreshTime();
  bool RipeningRefused = false;  // the crop is missing from the catalogue: stop asking until bound again
};

}  // namespace game
