// A position on the logical screen, in logical pixels from the top-left corner, with y down: where touches
// land. The same type as every other plane point; the name says which space is meant.
#pragma once

#include "engine/core/vector2.h"

namespace engine {

using ScreenPoint = Vector2;

}  // namespace engine
