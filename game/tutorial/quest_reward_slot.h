// One slot of a tutorial reward page.
#pragma once

#include <optional>
#include <string>

namespace game {

// The template under "Prefabs/ItemSlots/", the catalogue item it shows (none for the point, crown,
// chest-place and achievement templates, which carry their own picture) and its text.
struct QuestRewardSlot {
  std::string Template;
  std::optional<std::string> ItemName;
  std::string Text;

  bool operator==(const QuestRewardSlot&) const = default;
};

}  // namespace game
