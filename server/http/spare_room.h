// Room that the connections of one network thread hand on to each other: what a finished request used (its
// body's string, its read buffer) serves the thread's next request instead of going back to the heap. A busy
// thread then allocates none of it and, above all, touches no page it has not touched before: a socket read
// into a fresh page faults in the kernel, which takes the process's memory-map lock, and every passphrase hash
// holds that lock for tens of milliseconds while it maps and fills its 64 MiB. Read into fresh room, one
// request stalled every connection of its thread behind the hashes.
//
// A connection waiting between two requests holds none of it. Each thread keeps at most Count rooms, each of
// Least to Most bytes of capacity; others are freed as usual. Room is any movable type with capacity() and
// clear() (a std::string, a beast::flat_buffer).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace server {

template <typename Room, size_t Count, size_t Least, size_t Most>
class SpareRoom {
 public:
  // Keeps `room`, emptied, for this thread's next Take when it is within the bounds.
  static void GiveBack(Room room) {
    auto& kept = Kept();
    if (room.capacity() < Least || room.capacity() > Most || kept.size() >= Count) return;
    room.clear();
    kept.push_back(std::move(room));
  }

  // Room a finished request of this thread left (empty, its capacity kept), or a new one.
  static Room Take() {
    auto& kept = Kept();
    if (kept.empty()) return Room();
    Room room = std::move(kept.back());
    kept.pop_back();
    return room;
  }

 private:
  static std::vector<Room>& Kept() {
    thread_local std::vector<Room> kept;
    return kept;
  }
};

}  // namespace server
