// What the interface tells a component about the finger that touches it.
#pragma once

#include "engine/core/vector2.h"

namespace engine {

struct PointerEvent {
  int FingerId = 0;
  Vector2 Position;       // now
  Vector2 PressPosition;  // where the finger went down
  Vector2 Delta;          // since the previous event of this finger
  // On a lift: the finger was dragging, so the lift ends a drag and is no tap.
  bool EndsDrag = false;
  // On a lift: the finger was held long enough to ask for the secondary action, which it got; no tap either.
  bool EndsLongPress = false;
};

}  // namespace engine
