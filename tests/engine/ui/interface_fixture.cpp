/*
 * Finds the top left corner of a parent's screen bounds, which Element subtracts from screen
 * coordinates.
 */
#include "interface_fixture.h"

#include "engine/ui/rect_geometry.h"

namespace engine::testing {

Vector2 InterfaceFixture::RectGeometryOrigin(const GameObject& parent) {
  ScreenRect bounds = RectGeometry::Bounds(parent);
  return {bounds.X, bounds.Y};
}

}  // namespace engine::testing
