// Components that want touches derive from these as well as from Component. The interface sends a press to
// the nearest PointerHandler at or above the touched element; the lift goes to the same handler, and a click
// follows when the finger lifts on it without having dragged. A finger that moves past the drag threshold
// starts a drag on the nearest DragHandler above the touched element; on the lift, OnPointerUp (marked
// EndsDrag) comes before OnEndDrag.
#pragma once

#include "engine/ui/pointer_event.h"

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

// The secondary action of an element (an item's details): a click of the mouse's secondary button on it, or a
// finger held still on it for EventSystem::LongPressSeconds.
class SecondaryClickHandler {
 public:
  virtual ~SecondaryClickHandler() = default;
  virtual void OnSecondaryClick(const PointerEvent&) = 0;
};

}  // namespace engine
