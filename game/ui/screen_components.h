// Registers the component types of the game's screens (the world's global-settings object, the menu bar, the
// loading screen, the shop, translated labels, the localization holder) and of the panels they hold, so scene
// files can create them.
#pragma once

#include "engine/core/component_registry.h"

namespace game {

void RegisterScreenComponents(engine::ComponentRegistry& registry);

}  // namespace game
