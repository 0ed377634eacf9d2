// Registers the component types of the player screen, so scene files can create them:
//   PlayerPanelDatas     SpecializationContent, TitleText, HelmetSlot, ArmorSlot, BootsSlot, ShouldersSlot,
//                        GlovesSlot, WeaponSlot, ToolSlot (objects)
//   SpecializationDatas  Bar (Slider), Text, LeftText, RightText, MiddleText, BarSprite, Background (objects)
#pragma once

#include "engine/core/component_registry.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace game
