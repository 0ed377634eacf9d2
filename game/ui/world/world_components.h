// Registers the component types of the world screen (its controller, camera, farm plots, drag flag) so the
// scene files can make them.
#pragma once

#include "engine/core/component_registry.h"

namespace game {

void RegisterWorldComponents(engine::ComponentRegistry& registry);

}  // namespace game
