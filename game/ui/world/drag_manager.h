// The drag flag of the session's screens (ScreenHandles::Dragging): set while a finger drags a scrolling list
// that carries this component, so that what lies under the finger can tell the lift that ends a drag from a tap.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace game {

class DragManager : public engine::Component, public engine::DragHandler {
 public:
  void OnBeginDrag(const engine::PointerEvent&) override { SetDragging(true); }
  void OnEndDrag(const engine::PointerEvent&) override { SetDragging(false); }
  // A list that goes away mid-drag leaves no drag behind.
  void OnDisable() override { SetDragging(false); }

 private:
  void SetDragging(bool dragging);
};

}  // namespace game
