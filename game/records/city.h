// A city of the map. Records that hold a city hold their own copy; cities are matched by Id.
#pragma once

#include <cstdint>

#include "game/records/cell.h"
#include "game/records/enums.h"

namespace game {

struct City {
  int32_t Id = 0;  // 1 to 4
  Cell Position;
  Elements Element = Elements::None;

  City(int32_t id, Cell position, Elements element) : Id(id), Position(position), Element(element) {}
  bool operator==(const City&) const = default;
};

}  // namespace game
