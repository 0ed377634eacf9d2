#include "game/records/json_checks.h"

#include <algorithm>

#include "game/records/json_path.h"

namespace game {

bool JsonChecks::TakeSeenBit(Level& object, std::string_view name) {
  const auto first = Names.begin() + static_cast<std::ptrdiff_t>(object.FirstName);
  if (!object.Index && Names.end() - first >= static_cast<std::ptrdiff_t>(IndexedFrom)) {
    object.Index = std::make_unique<std::unordered_set<std::string_view>>(first, Names.end());
    object.NameBits = ~uint64_t{0};
  }
  const bool seen =
      object.Index ? !object.Index->insert(name).second : std::find(first, Names.end(), name) != Names.end();
  if (seen) return RefuseTwice();
  Names.push_back(name);
  return true;
}

bool JsonChecks::RefuseNotText() { return Refuse("a \\u escape that is not text (a lone UTF-16 surrogate)"); }

bool JsonChecks::RefuseDepth() {
  return Refuse("nested deeper than " + std::to_string(JsonDepthLimit) + " arrays and objects");
}

bool JsonChecks::RefuseTwice() { return Refuse("member given twice in one object"); }

bool JsonChecks::Refuse(std::string message) {
  Refusal = base::Error::BadContent(std::move(message), CurrentPath());
  IsRefused = true;
  return false;
}

std::string JsonChecks::CurrentPath() const {
  JsonPath path;
  for (const Level& level : Levels) {
    if (level.IsObject) {
      path.PushMember(level.Member);
    } else {
      path.PushIndex(level.Count - 1);
    }
  }
  return path.ToString();
}

}  // namespace game
