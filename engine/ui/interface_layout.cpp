#include "engine/ui/interface_layout.h"

#include "engine/core/world.h"
#include "engine/ui/layout_group.h"

namespace engine {

void InterfaceLayout::Apply(const World& world) {
  std::vector<LayoutGroup*> layouts = world.FindObjectsOfType<LayoutGroup>();
  // Depth first in tree order lists a parent before its descendants: going backwards gives the innermost first.
  for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout)
    if ((*layout)->IsActiveAndEnabled()) (*layout)->Arrange();
}

}  // namespace engine
