/*
 * Checks the includes of the source tree against the rooms' links and returns one sentence for
 * each breach. The folders of the rooms give a sorted list of files, each file is scanned for
 * quoted includes, and the including file and its target are both looked up in the RoomMap.
 * Breaches come out in file order while the first include between two rooms is noted on the way;
 * pairs that include each other are added at the end from those notes.
 */
#include "tests/rooms/include_check.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace rooms {

namespace {

struct Include {
  std::string File;  // from the source root
  int Line = 0;
  std::string Target;
};

// The set lists a file once even when one room's folder lies inside another's, and its order makes
// the messages come out the same on every file system.
std::vector<std::string> SourceFiles(const RoomMap& map, const std::filesystem::path& root) {
  std::set<std::string> files;
  for (const Room& room : map.Rooms()) {
    for (const std::string& folder : room.Folders) {
      // A room may be declared before its folder exists. The error code then ends the loop before
      // its first pass, where the overload without one would throw.
      std::error_code missing;
      for (std::filesystem::recursive_directory_iterator it(root / folder, missing), end; !missing && it != end;
           it.increment(missing)) {
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && (extension == ".h" || extension == ".cpp"))
          files.insert(std::filesystem::relative(it->path(), root).generic_string());
      }
    }
  }
  return {files.begin(), files.end()};
}

// The name in `#include "name"`, or none for any other line (an include of <...> included).
std::optional<std::string> QuotedInclude(std::string_view line) {
  // On a line of blanks the search finds nothing and returns npos; the minimum turns that into the
  // line's length, so the view becomes empty and is not cut past its end.
  const auto skipSpaces = [&line] { line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size())); };
  skipSpaces();
  if (!line.starts_with('#')) return std::nullopt;
  line.remove_prefix(1);
  skipSpaces();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  skipSpaces();
  if (!line.starts_with('"')) return std::nullopt;
  const size_t close = line.find('"', 1);
  if (close == std::string_view::npos) return std::nullopt;
  // The view still starts with the opening quote: in "a.h" the closing quote is at 4, so three
  // characters are taken from position 1.
  return std::string(line.substr(1, close - 1));
}

// Lines are read as plain text without preprocessing, so an include under an #if counts whatever
// its condition. A file that cannot be opened gives an empty list.
std::vector<Include> IncludesOf(const std::filesystem::path& root, const std::string& file) {
  std::vector<Include> found;
  std::ifstream in(root / file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number)
    if (std::optional<std::string> target = QuotedInclude(line)) found.push_back({file, number, *target});
  return found;
}

}  // namespace

std::vector<std::string> WrongIncludes(const RoomMap& map, const std::filesystem::path& sourceRoot) {
  std::vector<std::string> wrong;
  // The key is ordered, (from, to), and holds pointers into the map's own rooms, which stay valid
  // because the map does not change during the call.
  std::map<std::pair<const Room*, const Room*>, std::string> firstUse;  // file:line of the first include
  for (const std::string& file : SourceFiles(map, sourceRoot)) {
    const Room* from = map.RoomOf(file);
    for (const Include& include : IncludesOf(sourceRoot, file)) {
      const std::string location = include.File + ":" + std::to_string(include.Line);
      const std::string where = location + ": ";
      const Room* to = map.RoomOf(include.Target);
      if (!to) {
        // A name relative to the including file's folder, or a system header, is no room's business.
        std::error_code missing;
        if (std::filesystem::exists(sourceRoot / include.Target, missing))
          wrong.push_back(where + include.Target + " is in no room, and " + from->Name + " may use only rooms");
        continue;
      }
      if (to == from) continue;
      // Noted before the permission check, so that allowed includes count too: two rooms may
      // include each other although one of the directions is permitted. Later includes between the
      // same rooms leave the first location in place.
      firstUse.try_emplace({from, to}, location);
      if (!map.MayUse(*from, *to))
        wrong.push_back(where + include.Target + " is in room " + to->Name + ", which " + from->Name +
                        " may not use");
    }
  }
  for (const auto& [rooms, location] : firstUse) {
    const auto& [from, to] = rooms;
    // Both (high, low) and (low, high) are in firstUse when two rooms include each other.
    // Comparing the names keeps one of them, so the pair is reported once, as "high and low".
    if (from->Name < to->Name && firstUse.contains({to, from}))
      wrong.push_back(from->Name + " and " + to->Name + " include each other (" + location + " and " +
                      firstUse.at({to, from}) + ")");
  }
  return wrong;
}

}  // namespace rooms
