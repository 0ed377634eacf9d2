// Registers the component types of the menu, sign-in, options, version check and advert screens, so scene
// files can create them.
#pragma once

#include "engine/core/component_registry.h"

namespace game {

void RegisterServiceComponents(engine::ComponentRegistry& registry);

}  // namespace game
