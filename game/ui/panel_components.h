// Registers the component types of the panels, item slots and widgets, so scene and template files can
// create them: ItemSlot, PanelManager, UIEventManager, FloatingText, LoadingCircle.
#pragma once

#include "engine/core/component_registry.h"

namespace game {

void RegisterPanelComponents(engine::ComponentRegistry& registry);

}  // namespace game
