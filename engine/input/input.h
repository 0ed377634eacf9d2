// Touches as the frame loop sees them. The front end (or the headless runner) feeds raw events at any time;
// BeginFrame turns them into this frame's touches, so each phase of a finger is seen by exactly one frame: a
// finger that goes down and up between two frames is Began in one frame and Ended in the next. The mouse acts
// as one more finger (MouseFingerId) while its button is held.
//
// The desktop's extra input takes the same road: key presses, turns of the mouse wheel and clicks of the
// secondary button come in at any time and are seen by the next frame only, once each.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/input/key.h"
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

  void KeyDown(Key key) { PendingKeys.push_back(key); }
  // Turns of the wheel at the pointer: above 0 toward the top of a list, below 0 toward its end.
  void Wheel(float lines) { PendingWheel += lines; }
  void SecondaryClick(Vector2 position) { PendingSecondary.push_back(position); }

  // Drops the touches that ended last frame and applies the events that came since, one phase per finger.
  void BeginFrame();

  // --- this frame's touches, oldest finger first
  const std::vector<Touch>& Touches() const { return Current; }
  size_t TouchCount() const { return Current.size(); }
  const Touch& GetTouch(size_t index) const { return Current.at(index); }
  std::optional<Touch> FirstTouch() const;
  const std::vector<Key>& KeysPressed() const { return FrameKeys; }
  bool WasPressed(Key key) const;
  float WheelLines() const { return FrameWheel; }
  const std::vector<Vector2>& SecondaryClicks() const { return FrameSecondary; }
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
  std::vector<Key> PendingKeys, FrameKeys;
  float PendingWheel = 0, FrameWheel = 0;
  std::vector<Vector2> PendingSecondary, FrameSecondary;
};

}  // namespace engine
