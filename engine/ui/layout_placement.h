// Shared by the layouts: put a child's rectangle at a spot of its parent's rectangle.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/rect_geometry.h"

namespace engine {

// Sets child's anchors to its parent's top left and its rectangle to (left, top, width, height) there.
inline void PlaceChild(GameObject& child, float left, float top, Vector2 size) {
  RectTransform& rect = child.Rect;
  rect.AnchorMin = rect.AnchorMax = {0, 0};
  rect.Size = size;
  rect.Position = {left + rect.Pivot.X * size.X, top + rect.Pivot.Y * size.Y};
}

// Makes object's own height height, whatever its anchors.
inline void SetHeight(GameObject& object, float height) {
  object.Rect.Size.Y += height - RectGeometry::Size(object).Y;
}

}  // namespace engine
