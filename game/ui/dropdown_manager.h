// Fills a dropdown's options when it is created, by the name of its object: the twelve item kinds for the type
// filters "CraftDropdown" and "ChestDropdown" (then the kind stored for it is chosen, without raising a change),
// the four elements for "ElementDropdown". Other dropdowns keep the options of the screen layout.
//
// The type filters store their choice under their own name (the ItemTypes name, "Weapon") and under their name
// followed by "Value" (the option index, 8); UIEventManager::OnClickDropdown writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/records/enums.h"

namespace game {

class DropdownManager : public engine::Component {
 public:
  // The translations of every ItemTypes name in value order, All first: a type filter's options.
  static std::vector<std::string> ItemTypeOptions();
  // Whether name is one of the two type filters.
  static bool IsTypeFilter(std::string_view name);
  // The kind stored for a type filter; All when nothing, or a name of no kind, is stored.
  static ItemTypes StoredFilter(std::string_view dropdownName);
  // Stores the kind chosen in a type filter, by name and by index.
  static void StoreFilter(std::string_view dropdownName, ItemTypes type);

  void Awake() override;
};

}  // namespace game
