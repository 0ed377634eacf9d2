// Arranges every layout of the running interface (grids, lists, scroll lists), innermost first so that a list
// that fits its height is measured before its parent places it.
#pragma once

namespace engine {

class World;

class InterfaceLayout {
 public:
  static void Apply(const World& world);
};

}  // namespace engine
