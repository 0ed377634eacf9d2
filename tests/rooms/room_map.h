// The rooms as the build declares them in build/rooms.txt: each library's folders and the libraries it links.
// A file belongs to the room with the longest folder that holds it; tests/ and bench/ belong to none.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace rooms {

struct Room {
  std::string Name;                  // the library, "game_net"
  std::vector<std::string> Folders;  // from the source root, "game/net"
  std::vector<std::string> Uses;     // the libraries it links, rooms or not
};

class RoomMap {
 public:
  // Lines "ROOM name", then its "DIR folder" and "USES library" lines.
  static base::Result<RoomMap> Parse(std::string_view text);
  static base::Result<RoomMap> Read(const std::filesystem::path& file);

  // The room of a file or folder given from the source root, or nullptr.
  const Room* RoomOf(std::string_view path) const;
  // Whether code in `from` may include code in `to`: the same room, or one `from` links, directly or not.
  bool MayUse(const Room& from, const Room& to) const;
  // "game_a and game_b link each other" for every pair of rooms that reach each other through their links.
  std::vector<std::string> LinkCycles() const;

  const std::vector<Room>& Rooms() const { return All; }

 private:
  const Room* Named(std::string_view name) const;
  std::vector<Room> All;
};

}  // namespace rooms
