// The drag flag of the whole app: set while a finger drags a scrolling list that carries this component, so
// that what lies under the finger can tell the lift that ends a drag from a tap.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace game {

class DragManager : public engine::Component, public engine::DragHandler {
 public:
  static inline bool IsDragging = false;

  void OnBeginDrag(const engine::PointerEvent&) override { IsDragging = true; }
  void OnEndDrag(const engine::PointerEvent&) override { IsDragging = false; }
  // A list that goes away mid-drag leaves no drag behind.
  void OnDisable() override { IsDragging = false; }
};

}  // namespace game
