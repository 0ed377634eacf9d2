// Where an interface element is on the screen, from its RectTransform and those of its parents. A top-level
// element lies in the screen's rectangle, and a top-level Canvas always covers the whole screen.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/affine2.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class RectGeometry {
 public:
  // Width and height of the element's own rectangle.
  static Vector2 Size(const GameObject& object);
  // From the element's own rectangle (0,0 its top left corner, Size() its bottom right) to the screen.
  static Affine2 LocalToScreen(const GameObject& object);
  // The upright rectangle around the element on the screen.
  static ScreenRect Bounds(const GameObject& object);
  // The screen box around a rect of this size placed by map (its corners may be rotated or scaled).
  static ScreenRect Bounds(const Affine2& map, Vector2 size);
  // Whether a screen point lies on the element (rotation and scale included).
  static bool Contains(const GameObject& object, Vector2 screenPoint);
  // The screen point at the centre of the element.
  static Vector2 Center(const GameObject& object);
  // One step of the above, for walks that carry the parent's values down: the element's size and its map to
  // the parent's rectangle, given the parent's size.
  static Vector2 SizeWithin(const GameObject& object, Vector2 parentSize);
  static Affine2 LocalToParent(const GameObject& object, Vector2 parentSize);
};

}  // namespace engine
