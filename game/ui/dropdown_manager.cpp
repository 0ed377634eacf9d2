/*
 * Fills a dropdown once, in Awake, with options chosen by the name of its object, and reads and
 * writes the type filters' choice in the settings. The object's name is also the settings key, so
 * renaming a filter object cuts it off from its stored choice.
 */
#include "game/ui/dropdown_manager.h"

#include "engine/core/game_object.h"
#include "engine/platform/settings.h"
#include "engine/ui/dropdown.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"

namespace game {

namespace {
constexpr std::string_view CraftDropdownName = "CraftDropdown";
constexpr std::string_view ChestDropdownName = "ChestDropdown";
constexpr std::string_view ElementDropdownName = "ElementDropdown";
}  // namespace

std::vector<std::string> DropdownManager::ItemTypeOptions() {
  std::vector<std::string> options;
  for (ItemTypes type : EnumMembers<ItemTypes>()) options.push_back(Translation(EnumName(type)));
  return options;
}

bool DropdownManager::IsTypeFilter(std::string_view name) {
  return name == CraftDropdownName || name == ChestDropdownName;
}

ItemTypes DropdownManager::StoredFilter(std::string_view dropdownName) {
  // Only the stored name is read back, not the number beside it.
  return EnumFromName<ItemTypes>(engine::Settings::Current().GetString(dropdownName)).value_or(ItemTypes::All);
}

void DropdownManager::StoreFilter(std::string_view dropdownName, ItemTypes type) {
  engine::Settings& settings = engine::Settings::Current();
  settings.SetString(dropdownName, EnumName(type));
  // For CraftDropdown this second key is "CraftDropdownValue".
  settings.SetInt(std::string(dropdownName) + "Value", static_cast<int32_t>(type));
}

void DropdownManager::Awake() {
  auto* dropdown = Owner().GetComponent<engine::Dropdown>();
  if (!dropdown) return;
  const std::string& name = Owner().Name();
  if (IsTypeFilter(name)) {
    dropdown->SetOptions(ItemTypeOptions());
    // The options must be in place first, because the value is an index into them; they are in
    // enum order, so the kind's number serves as that index.
    dropdown->SetValueWithoutNotify(static_cast<int>(StoredFilter(name)));
  } else if (name == ElementDropdownName) {
    std::vector<std::string> options;
    for (Elements element : EnumMembers<Elements>())
      if (element != Elements::None) options.push_back(Translation(EnumName(element)));
    dropdown->SetOptions(std::move(options));
  }
}

}  // namespace game
