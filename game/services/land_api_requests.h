// Moves the web API's requests on, once a frame, until none is left: for the screens that start a request
// without a world run to move it (the menu, the options). In the world, moving them twice a frame is harmless.
#pragma once

#include "engine/core/routine.h"

namespace game {

engine::Routine LandApiRequests();

}  // namespace game
