/*
 * Stacks the children downwards in one pass, a running top carrying the position from child to
 * child.
 */
#include "engine/ui/vertical_list.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_placement.h"

namespace engine {

void VerticalList::Arrange() {
  float width = RectGeometry::Size(Owner()).X - Padding.Left - Padding.Right;
  float top = Padding.Top;
  bool first = true;
  for (GameObject* child : Owner().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
    if (!first) top += Spacing;
    first = false;
    Vector2 size = RectGeometry::Size(*child);
    if (StretchWidth) size.X = width;
    PlaceChild(*child, Padding.Left, top, size);
    top += size.Y;
  }
  // With paddings of 10, Spacing 5 and heights 20 and 30, the tops are 10 and 35 and the height
  // 75.
  if (FitHeight) SetHeight(Owner(), top + Padding.Bottom);
}

}  // namespace engine
