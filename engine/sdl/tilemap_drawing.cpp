/*
 * Turns the tiles in view into sprite commands appended to the frame, in the order the map yields
 * its cells. The screen's corners give the range of cells to keep. Each kept tile's square is then
 * projected back to the screen.
 */
#include "engine/sdl/tilemap_drawing.h"

#include <cmath>

namespace engine::sdl {

void DrawTilemap(RenderList& frame, const Tilemap& map, const Grid& grid, const OrthographicCamera& camera, Rgba tint) {
  if (!map.Visible() || map.Count() == 0) return;
  // The cells the screen shows, one more on each side for the snapping.
  WorldPoint topLeft = camera.ScreenToWorld({0, 0});
  WorldPoint bottomRight = camera.ScreenToWorld({camera.ScreenWidth(), camera.ScreenHeight()});
  // World Y grows upward and screen Y downward, so the lowest cell comes from the bottom of the
  // screen.
  GridCell first = grid.WorldToCell({topLeft.X, bottomRight.Y});
  GridCell last = grid.WorldToCell({bottomRight.X, topLeft.Y});
  for (const auto& [cell, tile] : map.Cells()) {
    if (cell.X < first.X - 1 || cell.X > last.X + 1 || cell.Y < first.Y - 1 || cell.Y > last.Y + 1) continue;
    if (tile.Picture.empty()) continue;
    WorldPoint lowerLeft = grid.CellToWorld(cell);
    ScreenPoint corner = camera.WorldToScreen({lowerLeft.X, lowerLeft.Y + grid.CellSize()});
    ScreenPoint opposite = camera.WorldToScreen({lowerLeft.X + grid.CellSize(), lowerLeft.Y});
    // Edges are rounded, not the size: edges at 10.4, 20.9 and 31.4 become 10, 21 and 31, so
    // neighbours share 21 with widths of 11 and 10.
    float left = std::round(corner.X), top = std::round(corner.Y);
    float right = std::round(opposite.X), bottom = std::round(opposite.Y);
    frame.Commands.push_back(SpriteCommand{tile.Picture, {left, top, right - left, bottom - top}, tint});
  }
}

}  // namespace engine::sdl
