// The game's colour is the engine's: red, green, blue and alpha, each from 0 to 1, as the interface draws it.
#pragma once

#include "engine/ui/color.h"

namespace game {

using Color = engine::Color;

}  // namespace game
