// Touches as the frame loop sees them. The front end (or the headless runner) feeds raw events at any time;
// BeginFrame turns them into this frame's touches, so each phase of a finger is seen by exactly one frame: a
// finger that goes down and up between two frames is Began in one frame and Ended in the next. The mouse acts
// as one more finger (MouseFingerId) while its button is held.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/input/touch.h"

namespace engine {

class Input {
 public:
  static constexpr int MouseFingerId = -1;

  // --- raw events, in logical pixels
  void FingerDown(int fingerId, Vector2 position);
  void FingerMove(int fingerId, Vector2 position);
  void FingerUp(int fingerId, Vector2 position);
  void MouseDown(Vector2 position) { FingerDown(MouseFingerId, position); }
  void MouseMove(Vector2 position);
  void MouseUp(Vector2 position) { FingerUp(MouseFingerId, position); }

  // Drops the touches that ended last frame and applies the events that came since, one phase per finger.
  void BeginFrame();

  // --- this frame's touches, oldest finger first
  const std::vector<Touch>& Touches() const { return Current; }
  size_t TouchCount() const { return Current.size(); }
  const Touch& GetTouch(size_t index) const { return Current.at(index); }
  std::optional<Touch> FirstTouch() const;
  // Where the pointer is: the first touch, else where the mouse or the last finger was last seen.
  Vector2 PointerPosition() const;

 private:
  enum class EventKind { Down, Move, Up };
  struct Event {
    EventKind Kind;
    int FingerId;
    Vector2 Position;
  };
  Touch* Find(int fingerId);

  std::deque<Event> Pending;
  std::vector<Touch> Current;
  Vector2 LastPointer;
};

}  // namespace engine
