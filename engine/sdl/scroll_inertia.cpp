#include "engine/sdl/scroll_inertia.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/scroll_list.h"

namespace engine::sdl {

namespace {
// The share of a new speed reading taken each frame while dragging: smooths the jitter of finger events.
constexpr float ReadingWeight = 0.5f;

float Length(Vector2 v) { return std::hypot(v.X, v.Y); }
}  // namespace

ScrollInertia::Track& ScrollInertia::TrackOf(ScrollList& list) {
  for (Track& track : Tracks) {
    if (track.List.Get() == &list) return track;
  }
  return Tracks.emplace_back(Track{HandleOf(list), list.Offset()});
}

void ScrollInertia::Update(const World& world, double seconds) {
  std::erase_if(Tracks, [](const Track& track) { return track.List.Get() == nullptr; });
  if (seconds <= 0) return;
  auto dt = static_cast<float>(seconds);
  for (ScrollList* list : world.FindObjectsOfType<ScrollList>()) {
    Track& track = TrackOf(*list);
    Vector2 offset = list->Offset();
    if (list->IsDragging()) {
      Vector2 reading = (offset - track.LastOffset) * (1 / dt);
      track.Velocity = track.Velocity * (1 - ReadingWeight) + reading * ReadingWeight;
      track.Coasting = false;
    } else if (track.WasDragging) {
      track.Coasting = Length(track.Velocity) >= StopSpeed;
    } else if (track.Coasting) {
      if (offset != track.LastOffset) {
        track.Coasting = false;  // something else moved the list (a layout, the game): it stops
      } else {
        Vector2 wanted = offset + track.Velocity * dt;
        list->SetOffset(wanted);
        track.Velocity = track.Velocity * std::exp(-dt / SlowdownSeconds);
        // Met the end of the content, or slow enough to stop.
        if (list->Offset() != wanted || Length(track.Velocity) < StopSpeed) track.Coasting = false;
        offset = list->Offset();
      }
    }
    if (!track.Coasting && !list->IsDragging()) track.Velocity = {};
    track.WasDragging = list->IsDragging();
    track.LastOffset = offset;
  }
}

bool ScrollInertia::IsCoasting() const {
  return std::any_of(Tracks.begin(), Tracks.end(), [](const Track& track) { return track.Coasting; });
}

}  // namespace engine::sdl
