// The rules' colours as the interface draws them.
#pragma once

#include "engine/ui/color.h"
#include "game/core/color.h"

namespace game {

inline engine::Color ToEngine(const Color& colour) { return {colour.r, colour.g, colour.b, colour.a}; }

}  // namespace game
