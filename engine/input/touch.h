// One finger on the screen as a frame sees it, in logical pixels (y down).
#pragma once

#include "engine/core/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int FingerId = 0;
  Vector2 Position;
  Vector2 DeltaPosition;  // since the previous frame
  TouchPhase Phase = TouchPhase::Began;
};

}  // namespace engine
