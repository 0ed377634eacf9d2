// The world's tile maps as seen through the orthographic camera: each tile's picture over its cell's square,
// for the cells on screen only. Cell edges are snapped to whole logical pixels, so neighbouring tiles meet
// without a seam at any zoom.
#pragma once

#include "engine/sdl/render_list.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/orthographic_camera.h"
#include "engine/tilemap/tilemap.h"

namespace engine::sdl {

// Appends map's tiles to frame (nothing for a hidden map), tinted by tint.
void DrawTilemap(RenderList& frame, const Tilemap& map, const Grid& grid, const OrthographicCamera& camera,
                 Rgba tint = OpaqueWhite);

}  // namespace engine::sdl
