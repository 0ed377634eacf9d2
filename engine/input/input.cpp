/*
 * Turns raw input events, queued at any time, into a steady picture for one frame. BeginFrame
 * empties the queues: keys, wheel and secondary clicks move over whole, while finger events are
 * replayed in order onto Current, at most one phase change for each finger. Events that do not fit
 * go back into Pending for the next call.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

namespace engine {

void Input::FingerDown(int fingerId, Vector2 position) { Pending.push_back({EventKind::Down, fingerId, position}); }
void Input::FingerMove(int fingerId, Vector2 position) { Pending.push_back({EventKind::Move, fingerId, position}); }
void Input::FingerUp(int fingerId, Vector2 position) { Pending.push_back({EventKind::Up, fingerId, position}); }

void Input::MouseMove(Vector2 position) {
  // A mouse without its button held is no touch, but it still moves the pointer.
  bool held = Find(MouseFingerId) ||
              std::any_of(Pending.begin(), Pending.end(), [](const Event& e) { return e.FingerId == MouseFingerId; });
  // Pending is searched as well because the press may still be queued; without that, a move right
  // after MouseDown would be lost to the touch.
  if (held) return FingerMove(MouseFingerId, position);
  LastPointer = position;
}

Touch* Input::Find(int fingerId) {
  for (Touch& touch : Current)
    if (touch.FingerId == fingerId) return &touch;
  return nullptr;
}

bool Input::WasPressed(Key key) const { return std::find(FrameKeys.begin(), FrameKeys.end(), key) != FrameKeys.end(); }

void Input::BeginFrame() {
  FrameKeys = std::exchange(PendingKeys, {});
  FrameWheel = std::exchange(PendingWheel, 0.0f);
  FrameSecondary = std::exchange(PendingSecondary, {});
  // Ended touches go before the events are applied, so a new press of the same finger finds no old
  // touch and begins afresh.
  std::erase_if(Current, [](const Touch& touch) { return touch.Phase == TouchPhase::Ended; });
  for (Touch& touch : Current) {
    touch.Phase = TouchPhase::Stationary;
    touch.DeltaPosition = {};
  }
  // A finger shows one change of phase a frame (moves merge into one Moved); its later events, in order, wait
  // for the next frame.
  std::vector<int> changed, waiting;
  std::deque<Event> later;
  auto contains = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  while (!Pending.empty()) {
    Event event = Pending.front();
    Pending.pop_front();
    Touch* touch = Find(event.FingerId);
    bool mergesIntoMove = event.Kind == EventKind::Move && touch && touch->Phase == TouchPhase::Moved;
    // Down, Move, Up of one finger in one batch: Down applies, Move is put off and marks the
    // finger as waiting, so Up is put off too. Three frames then see Began, Moved and Ended.
    if (contains(waiting, event.FingerId) || (contains(changed, event.FingerId) && !mergesIntoMove)) {
      later.push_back(event);
      if (!contains(waiting, event.FingerId)) waiting.push_back(event.FingerId);
      continue;
    }
    switch (event.Kind) {
      case EventKind::Down:
        if (touch) break;  // a second press of a finger already down is a lost lift: keep the touch
        Current.push_back({event.FingerId, event.Position, {}, TouchPhase::Began});
        changed.push_back(event.FingerId);
        break;
      case EventKind::Move:
        if (!touch) break;
        // Deltas add up over merged moves: x going from 0 to 3 to 5 gives 3 + 2 = 5.
        touch->DeltaPosition = touch->DeltaPosition + (event.Position - touch->Position);
        touch->Position = event.Position;
        if (touch->Phase == TouchPhase::Stationary) touch->Phase = TouchPhase::Moved;
        if (!contains(changed, event.FingerId)) changed.push_back(event.FingerId);
        break;
      case EventKind::Up:
        if (!touch) break;
        touch->DeltaPosition = touch->DeltaPosition + (event.Position - touch->Position);
        touch->Position = event.Position;
        touch->Phase = TouchPhase::Ended;
        changed.push_back(event.FingerId);
        break;
    }
    LastPointer = event.Position;
  }
  Pending = std::move(later);
}

std::optional<Touch> Input::FirstTouch() const {
  if (Current.empty()) return std::nullopt;
  return Current.front();
}

Vector2 Input::PointerPosition() const { return Current.empty() ? LastPointer : Current.front().Position; }

}  // namespace engine
