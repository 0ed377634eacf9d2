// Where an interface element sits inside its parent's rectangle, in logical pixels with y pointing down.
// The anchors are fractions of the parent's rectangle (0,0 its top left, 1,1 its bottom right); when both
// anchors are equal the element keeps Size, otherwise it stretches over the anchors' span plus Size. Position
// is the offset of the pivot from the anchor point the pivot picks; Scale and Rotation (degrees, counter-
// clockwise as seen on the screen) turn the element about its pivot. A root element fills the screen.
#pragma once

#include "engine/core/vector2.h"

namespace engine {

struct RectTransform {
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};  // fraction of the element's own rectangle
  Vector2 Size{100, 100};
  Vector2 Position;
  Vector2 Scale{1, 1};
  float Rotation = 0;
  bool operator==(const RectTransform&) const = default;
};

}  // namespace engine
