// Lets scroll lists coast after the finger leaves them: while a list is dragged its speed is measured; when
// the drag ends the content goes on at that speed, slowing smoothly, until it nearly stops, meets the end of
// its content, or a finger takes it again. Part of the window front end; the headless runner has no coasting,
// so its scripted drags stay exact.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/vector2.h"
#include "engine/core/world.h"

namespace engine {
class ScrollList;
}

namespace engine::sdl {

class ScrollInertia {
 public:
  // Seconds in which the speed falls to about a third (e to the minus one).
  static constexpr float SlowdownSeconds = 0.35f;
  // Logical pixels per second under which the content stops.
  static constexpr float StopSpeed = 12;

  // Runs after each frame of the world, with that frame's duration.
  void Update(const World& world, double seconds);
  // Whether some list is coasting, so the window keeps drawing frames.
  bool IsCoasting() const;

 private:
  struct Track {
    Handle<ScrollList> List;
    Vector2 LastOffset;
    Vector2 Velocity;  // logical pixels per second, of the offset
    bool WasDragging = false;
    bool Coasting = false;
  };
  Track& TrackOf(ScrollList& list);

  std::vector<Track> Tracks;
};

}  // namespace engine::sdl
