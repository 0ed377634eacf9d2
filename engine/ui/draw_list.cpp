/*
 * Walks the object tree of each enabled canvas and flattens it into a list of drawable elements.
 * The recursion hands down the map to the screen, the parent's size and the clip built up so far,
 * and pushes an object's graphics before those of its children. Canvases are sorted before the
 * walk, so later items lie on top and hit tests read the list from its end. Items hold plain
 * pointers into the world, so a list is good only while those objects live.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text_field.h"

namespace engine {

bool DrawItem::Contains(Vector2 point) const {
  if (Clip && !Clip->Contains(point)) return false;
  std::optional<Affine2> toLocal = LocalToScreen.Inverse();
  // A scale of zero has no inverse, and such an element covers no point. Testing in local space
  // keeps the hit exact for rotated elements.
  if (!toLocal) return false;
  Vector2 local = toLocal->Apply(point);
  return local.X >= 0 && local.Y >= 0 && local.X <= Size.X && local.Y <= Size.Y;
}

namespace {
void CollectObject(const GameObject& object, const Affine2& parentMap, Vector2 parentSize,
                   std::optional<ScreenRect> clip, int sortOrder, bool isCanvasRoot, std::vector<DrawItem>& items) {
  if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
  // Collect has already checked the root's canvas; a disabled one further down hides its whole
  // subtree.
  if (!isCanvasRoot)
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
  Vector2 size = RectGeometry::SizeWithin(object, parentSize);
  // The right side applies first: from the object to its parent, then from the parent to the
  // screen.
  Affine2 map = parentMap * RectGeometry::LocalToParent(object, parentSize);
  for (const auto& component : object.Components())
    if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->IsActiveAndEnabled())
      items.push_back({&object, graphic, map, size, clip, sortOrder});
  // A scroll list, and a text field whose text may run past it, show their children only within their rect.
  const ScrollList* scroll = object.GetComponent<ScrollList>();
  const TextField* field = object.GetComponent<TextField>();
  if ((scroll && scroll->IsActiveAndEnabled()) || (field && field->IsActiveAndEnabled())) {
    // Narrowed only after this object's own graphics were pushed, so its view cuts its children
    // and not itself.
    ScreenRect view = RectGeometry::Bounds(map, size);
    clip = clip ? clip->Intersect(view) : view;
  }
  for (const GameObject* child : object.Children())
    CollectObject(*child, map, size, clip, sortOrder, false, items);
}
}  // namespace

DrawList DrawList::Collect(const World& world) {
  std::vector<std::pair<const GameObject*, const Canvas*>> canvases;
  for (const GameObject* top : world.TopLevelObjects()) {
    const Canvas* canvas = top->GetComponent<Canvas>();
    if (canvas && canvas->IsActiveAndEnabled()) canvases.emplace_back(top, canvas);
  }
  // A sort that is not stable could swap canvases of equal order, and with them which one takes a
  // touch.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a.second->SortOrder < b.second->SortOrder; });
  DrawList list;
  for (const auto& [top, canvas] : canvases)
    CollectObject(*top, Affine2{}, {ScreenWidth, ScreenHeight}, std::nullopt, canvas->SortOrder, true, list.Items);
  list.OpenDropdown = Dropdown::Expanded();
  return list;
}

}  // namespace engine
