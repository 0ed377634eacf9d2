/*
 * Looks component types up both ways: by registered name, and by the C++ type of a live component.
 */
#include "engine/core/component_registry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto found = Types.find(name);
  return found == Types.end() ? nullptr : &found->second;
}

const std::string& ComponentRegistry::NameOf(const Component& component) const {
  static const std::string none;
  // typeid sees the object's dynamic type, so an unregistered subclass of a registered type gets
  // the empty name.
  auto found = Names.find(std::type_index(typeid(component)));
  return found == Names.end() ? none : found->second;
}

}  // namespace engine
