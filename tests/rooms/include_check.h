// Reads every #include "..." of the files in the rooms and names each one that crosses a room boundary: a room
// including a room it may not use, a room including a file that is in no room (tests/, bench/), and two rooms
// that include each other. tests/ and bench/ themselves may include anything.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/rooms/room_map.h"

namespace rooms {

// "game/net/api_connect.cpp:11: game/core/utils.h is in room game_core, which game_net may not use", in file
// order; empty when every include keeps to the rooms.
std::vector<std::string> WrongIncludes(const RoomMap& map, const std::filesystem::path& sourceRoot);

}  // namespace rooms
