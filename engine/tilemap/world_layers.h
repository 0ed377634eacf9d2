// The world under the interface: tile map layers on one grid, back to front, seen through the camera. The
// screen that owns them (the world map) hands them to the front end; a screen without a world has none.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/color.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/orthographic_camera.h"
#include "engine/tilemap/tilemap.h"

namespace engine {

struct WorldLayers {
  const OrthographicCamera* Camera = nullptr;
  const Grid* Cells = nullptr;
  std::vector<const Tilemap*> Maps;  // back to front
  // The tint of each map, in the order of Maps (a softly pulsing layer); a map past the end is drawn as it is.
  std::vector<Color> Tints;
};

// Finds the layers of the running screen, each frame; the game gives one to the front end.
using WorldLayersSource = std::function<WorldLayers(const World&)>;

}  // namespace engine
