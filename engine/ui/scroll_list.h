// A scrolling view of its Content: a drag of the finger moves the content (vertically, or horizontally when
// asked), kept within the content's edges. The view clips its content: what lies outside is neither drawn nor
// touchable. DragStarted and DragEnded tell the screen that a drag is under way, so the lift that ends it is
// not taken for a tap.
#pragma once

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class ScrollList : public LayoutGroup, public DragHandler {
 public:
  Handle<GameObject> Content;
  bool Vertical = true;
  bool Horizontal = false;
  engine::Event<> DragStarted;
  engine::Event<> DragEnded;

  // How far the content is scrolled from its start (0, 0), in logical pixels.
  Vector2 Offset() const { return Scrolled; }
  void SetOffset(Vector2 offset);
  // The largest offset the content's size allows.
  Vector2 MaxOffset() const;
  bool IsDragging() const { return Dragging; }

  void Arrange() override;
  void OnBeginDrag(const PointerEvent&) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override;
  void OnDisable() override;

 private:
  Vector2 Scrolled;
  bool Dragging = false;
};

}  // namespace engine
