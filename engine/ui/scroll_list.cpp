/*
 * Slides the content's rectangle inside the view by an offset from its top left corner. A drag
 * goes through SetOffset, which limits the offset to MaxOffset and calls Arrange to write the
 * content's RectTransform. Arrange limits it again, because content or view may have changed size
 * since.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>

#include "engine/ui/rect_geometry.h"

namespace engine {

Vector2 ScrollList::MaxOffset() const {
  GameObject* content = Content.Get();
  if (!content) return {};
  Vector2 view = RectGeometry::Size(Owner());
  Vector2 size = RectGeometry::Size(*content);
  // Content 2000 high in a view of 800 can scroll by 1200; content that fits gives 0.
  return {std::max(0.0f, size.X - view.X), std::max(0.0f, size.Y - view.Y)};
}

void ScrollList::SetOffset(Vector2 offset) {
  Vector2 most = MaxOffset();
  Scrolled = {Horizontal ? std::clamp(offset.X, 0.0f, most.X) : 0, Vertical ? std::clamp(offset.Y, 0.0f, most.Y) : 0};
  Arrange();
}

void ScrollList::Arrange() {
  GameObject* content = Content.Get();
  if (!content) return;
  // The content hangs from the view's top left corner, moved up and left by the offset.
  Vector2 most = MaxOffset();
  Scrolled = {std::min(Scrolled.X, most.X), std::min(Scrolled.Y, most.Y)};
  RectTransform& rect = content->Rect;
  // Measured before the anchors change: afterwards a stretched content would lose the parent's
  // share of its size.
  Vector2 size = RectGeometry::Size(*content);
  rect.AnchorMin.Y = rect.AnchorMax.Y = 0;
  rect.Size.Y = size.Y;  // the same height, now without a vertical stretch
  rect.Position.Y = rect.Pivot.Y * size.Y - Scrolled.Y;
  if (Horizontal) {
    rect.AnchorMin.X = rect.AnchorMax.X = 0;
    rect.Size.X = size.X;
    rect.Position.X = rect.Pivot.X * size.X - Scrolled.X;
  }
}

void ScrollList::OnBeginDrag(const PointerEvent&) {
  Dragging = true;
  DragStarted.Invoke();
}

// The content follows the finger: moving up by 30 gives a Delta.Y of -30, which adds 30 to the
// offset.
void ScrollList::OnDrag(const PointerEvent& event) { SetOffset(Scrolled - event.Delta); }

void ScrollList::OnEndDrag(const PointerEvent&) {
  if (!Dragging) return;
  Dragging = false;
  DragEnded.Invoke();
}

void ScrollList::OnDisable() {
  // A view disabled during a drag still raises DragEnded; a later OnEndDrag finds Dragging false
  // and does not raise it twice.
  if (Dragging) OnEndDrag({});
}

}  // namespace engine
