// Everything the interface shows this frame, back to front, for the front end to draw and for hit tests:
// the elements of every enabled canvas in SortOrder (objects in tree order within a canvas), each with its
// map to the screen and the clipping rectangle of the scroll lists and text fields it lies in. The open dropdown list, if any,
// is drawn over all of it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/affine2.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Dropdown;

struct DrawItem {
  const GameObject* Object = nullptr;
  const Graphic* Element = nullptr;  // an Image or a Text
  Affine2 LocalToScreen;             // from the element's rectangle (0,0 top left) to the screen
  Vector2 Size;
  std::optional<ScreenRect> Clip;
  int SortOrder = 0;

  // Whether a screen point lies on the element and inside its clip.
  bool Contains(Vector2 point) const;
};

struct DrawList {
  std::vector<DrawItem> Items;
  Dropdown* OpenDropdown = nullptr;

  static DrawList Collect(const World& world);
};

}  // namespace engine
