// A position in the world plane, in world units, with y up. The same type as every other plane point, so
// the engine's transforms and the grid speak it without conversion; the name says which space is meant.
#pragma once

#include "engine/core/vector2.h"

namespace engine {

using WorldPoint = Vector2;

}  // namespace engine
