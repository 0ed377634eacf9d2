/*
 * Parses the build's list of rooms and answers questions about it: which room holds a path, and
 * which rooms can be reached through links. Links are stored as names and looked up when a
 * question is asked, so a room may name one declared further down. Rooms are told apart by their
 * address in the map.
 */
#include "tests/rooms/room_map.h"

#include <fstream>
#include <set>
#include <sstream>

namespace rooms {

// A DIR or USES line belongs to the last ROOM line above it, so the order of lines matters. One
// bad line rejects the whole text, with its number in the error.
base::Result<RoomMap> RoomMap::Parse(std::string_view text) {
  RoomMap map;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty()) continue;
    // Only the first space splits the line, so a value may contain spaces. With no space the whole
    // line is the word and the value is empty, which is refused below.
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (word == "ROOM" && !value.empty()) {
      map.All.push_back({value, {}, {}});
    } else if ((word == "DIR" || word == "USES") && !value.empty() && !map.All.empty()) {
      (word == "DIR" ? map.All.back().Folders : map.All.back().Uses).push_back(value);
    } else {
      return base::Error::BadContent("line " + std::to_string(number) + ": expected ROOM, DIR or USES: " + line);
    }
  }
  return map;
}

base::Result<RoomMap> RoomMap::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return base::Error::NotFound(file.string() + ": cannot be read (configure the build first)");
  std::stringstream text;
  text << in.rdbuf();
  base::Result<RoomMap> map = Parse(text.str());
  if (!map) return base::Error::BadContent(file.string() + ": " + map.Error().Message);
  return map;
}

const Room* RoomMap::RoomOf(std::string_view path) const {
  const Room* found = nullptr;
  size_t longest = 0;
  for (const Room& room : All) {
    for (const std::string& folder : room.Folders) {
      // The character after the folder must be a slash, or the path must end there: "game/ui"
      // holds "game/ui/a.h" but not "game/uikit/a.h".
      const bool inside = path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
      // The strict comparison gives a folder declared by two rooms to the one listed first.
      if (inside && folder.size() > longest) {
        found = &room;
        longest = folder.size();
      }
    }
  }
  return found;
}

const Room* RoomMap::Named(std::string_view name) const {
  for (const Room& room : All)
    if (room.Name == name) return &room;
  return nullptr;
}

// Follows the links from one room outwards until the other turns up. The set of rooms already seen
// makes the search end even when links form a ring. Both arguments must be rooms of this map and
// not copies, because they are compared by address.
bool RoomMap::MayUse(const Room& from, const Room& to) const {
  std::set<const Room*> seen{&from};
  std::vector<const Room*> next{&from};
  while (!next.empty()) {
    const Room* room = next.back();
    next.pop_back();
    if (room == &to) return true;
    for (const std::string& name : room->Uses) {
      const Room* linked = Named(name);
      // A linked library that is not a room has no entry here, so the search goes no further
      // through it.
      if (linked && seen.insert(linked).second) next.push_back(linked);
    }
  }
  return false;
}

std::vector<std::string> RoomMap::LinkCycles() const {
  std::vector<std::string> cycles;
  // Starting b after a looks at each pair once and leaves out a room paired with itself, which
  // MayUse would accept.
  for (size_t a = 0; a < All.size(); ++a)
    for (size_t b = a + 1; b < All.size(); ++b)
      if (MayUse(All[a], All[b]) && MayUse(All[b], All[a]))
        cycles.push_back(All[a].Name + " and " + All[b].Name + " link each other");
  return cycles;
}

}  // namespace rooms
