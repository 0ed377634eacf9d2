/*
 * Handles what the inline checks leave over: a member name whose bit is already set, and the
 * making of refusals. A name is compared with those of its own object, and the first refusal's
 * path is built from the levels still open.
 */
#include "game/records/json_checks.h"

#include <algorithm>

#include "game/records/json_path.h"

namespace game {

size_t JsonChecks::NameHash::operator()(std::string_view name) const {
  uint64_t hash = 14695981039346656037u;  // FNV-1a
  // Hashes the folded bytes, so names that NameEqual matches hash alike, as the set requires.
  for (const char c : name) hash = (hash ^ Folded(c, IgnoringCase)) * 1099511628211u;
  return static_cast<size_t>(hash);
}

bool JsonChecks::TakeSeenBit(Level& object, std::string_view name) {
  const auto first = Names.begin() + static_cast<std::ptrdiff_t>(object.FirstName);
  const bool ignoringCase = Matching == MemberNames::IgnoringCase;
  // The innermost object's names run to the end of Names. With 31 names a taken bit costs a scan;
  // with 32 the index is built.
  if (!object.Index && Names.end() - first >= static_cast<std::ptrdiff_t>(IndexedFrom)) {
    object.Index = std::make_unique<NameIndex>(first, Names.end(), IndexedFrom * 2, NameHash{ignoringCase},
                                               NameEqual{ignoringCase});
    // Without this, a name with a free bit would bypass the index, and its repeat would go
    // unnoticed.
    object.NameBits = ~uint64_t{0};
  }
  if (object.Index) {
    const auto [earlier, added] = object.Index->insert(name);
    if (!added) return RefuseTwice(*earlier, name);
  } else {
    const NameEqual same{ignoringCase};
    const auto earlier = std::find_if(first, Names.end(), [&](std::string_view taken) { return same(taken, name); });
    if (earlier != Names.end()) return RefuseTwice(*earlier, name);
  }
  Names.push_back(name);
  return true;
}

bool JsonChecks::RefuseNotText() { return Refuse("a \\u escape that is not text (a lone UTF-16 surrogate)"); }

bool JsonChecks::RefuseDepth() {
  return Refuse("nested deeper than " + std::to_string(JsonDepthLimit) + " arrays and objects");
}

bool JsonChecks::RefuseTwice(std::string_view earlier, std::string_view name) {
  if (earlier == name) return Refuse("member given twice in one object");
  return Refuse("member given twice in one object, as \"" + std::string(earlier) + "\" and \"" + std::string(name) +
                "\" (names that differ only in letter case)");
}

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
      // BeginValue has already counted the current element: at the third, Count is 3 and the path
      // shows [2].
      path.PushIndex(level.Count - 1);
    }
  }
  return path.ToString();
}

}  // namespace game
