// What a tile-map cell holds: a picture of the resources, by path ("Sprites/Tiles/Forest").
#pragma once

#include <string>

namespace engine {

struct Tile {
  std::string Picture;
  bool operator==(const Tile&) const = default;
};

}  // namespace engine
