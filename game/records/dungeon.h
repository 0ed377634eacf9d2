// One dungeon per element in the player's Dungeons list.
#pragma once

#include <cstdint>

#include "game/records/enums.h"

namespace game {

struct Dungeon {
  int32_t Floor = 1;
  int32_t BestFloor = 1;
  int32_t Level = 1;
  int32_t BestLevel = 1;                 // level reached on BestFloor
  int32_t StartTimestamp = -1;           // -1: no run; 0: finished and waiting; > 0: start time
  ArmorTypes ArmorTypeForbidded = ArmorTypes::LightArmor;
  WeaponTypes WeaponTypeForbidded = WeaponTypes::OneHandWeapon;
  Elements Element = Elements::None;
  ItemSubtypes AttackType = ItemSubtypes::Mineral;

  bool operator==(const Dungeon&) const = default;
};

}  // namespace game
