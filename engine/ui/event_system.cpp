/*
 * Turns a frame's keys, wheel turns, secondary clicks and touches into calls on the objects under
 * them. Process delivers them in that order and then checks for a long press. One finger owns the
 * press, whose state lives in Press from Begin to End, and other fingers are ignored meanwhile.
 * Targets are found from a freshly collected draw list and kept as handles, looked up again at
 * each delivery because handlers may destroy objects. An open dropdown list takes Escape, the
 * wheel and new presses ahead of the canvases.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text_field.h"
#include "engine/ui/scroll_list.h"

namespace engine {

namespace {
// The nearest object at or above start that has an active, enabled component of kind Handler.
template <typename Handler>
GameObject* NearestWith(GameObject* start) {
  // Climbing from the graphic that was hit lets a label inside a button pass its press to the
  // button.
  for (GameObject* object = start; object; object = object->Parent())
    for (const auto& component : object->Components())
      if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return object;
  return nullptr;
}

// Calls deliver on each active, enabled Handler of object; a handler may destroy the object meanwhile.
template <typename Handler, typename Deliver>
void DeliverTo(const Handle<GameObject>& target, Deliver deliver) {
  GameObject* object = target.Get();
  if (!object) return;
  // Handles are gathered before the first call, since a handler that changes the object's
  // components would upset a loop over them. Each is looked up again in its turn, so a component
  // that an earlier handler destroyed or disabled is skipped.
  std::vector<Handle<Component>> handlers;
  for (const auto& component : object->Components())
    if (dynamic_cast<Handler*>(component.get())) handlers.push_back(component->Self());
  for (const Handle<Component>& handle : handlers)
    if (Component* component = handle.Get(); component && component->IsActiveAndEnabled())
      deliver(*dynamic_cast<Handler*>(component));
}

Handle<GameObject> HandleOrNone(GameObject* object) { return object ? object->Self() : Handle<GameObject>(); }
}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 point) const {
  InterfaceLayout::Apply(Game);
  DrawList list = DrawList::Collect(Game);
  std::vector<GameObject*> hits;
  for (auto item = list.Items.rbegin(); item != list.Items.rend(); ++item)
    if (item->Element->RaycastTarget && item->Contains(point)) {
      auto* object = const_cast<GameObject*>(item->Object);
      // An object's graphics stand next to each other in the list, so comparing with the last hit
      // is enough to report the object once.
      if (hits.empty() || hits.back() != object) hits.push_back(object);
    }
  return hits;
}

bool EventSystem::IsPointerOverInterface(Vector2 point) const {
  return Dropdown::Expanded() || !RaycastAll(point).empty();
}

bool EventSystem::IsPointerOverInterface() const { return IsPointerOverInterface(Touches.PointerPosition()); }

GameObject* EventSystem::PressTargetAt(Vector2 point) const { return PressTargetsAt({point}).front(); }

// Gives one entry per point, in the same order, with null where nothing takes the press. All
// points share one layout pass and one draw list. A graphic that is a raycast target but has no
// handler at or above it still stops the press, which does not fall through to what lies beneath.
std::vector<GameObject*> EventSystem::PressTargetsAt(const std::vector<Vector2>& points) const {
  InterfaceLayout::Apply(Game);
  const DrawList list = DrawList::Collect(Game);
  std::vector<GameObject*> targets;
  targets.reserve(points.size());
  for (Vector2 point : points) {
    // The topmost graphic under the point takes the press: its nearest object that handles pointers.
    auto top = std::find_if(list.Items.rbegin(), list.Items.rend(),
                            [&](const DrawItem& item) { return item.Element->RaycastTarget && item.Contains(point); });
    targets.push_back(top == list.Items.rend() ? nullptr
                                               : NearestWith<PointerHandler>(const_cast<GameObject*>(top->Object)));
  }
  return targets;
}

Button* EventSystem::ButtonAt(Vector2 point) const {
  GameObject* target = PressTargetAt(point);
  // The nearest pointer handler may be something other than a button, such as a dropdown, and then
  // the result is null.
  return target ? target->GetComponent<Button>() : nullptr;
}

// Must be called before LastPosition is moved on, or Delta would be zero: a finger going from x
// 100 to 112 gives 12.
PointerEvent EventSystem::EventFor(const Touch& touch) const {
  PointerEvent event;
  event.FingerId = touch.FingerId;
  event.Position = touch.Position;
  event.PressPosition = Press ? Press->PressPosition : touch.Position;
  event.Delta = Press ? touch.Position - Press->LastPosition : Vector2{};
  event.EndsDrag = Press && Press->Dragging;
  event.EndsLongPress = Press && Press->LongPressed;
  return event;
}

void EventSystem::Process() {
  DeliverKeys();
  DeliverWheel();
  for (Vector2 position : Touches.SecondaryClicks()) DeliverSecondaryClick(position);
  for (const Touch& touch : Touches.Touches()) {
    if (!Press) {
      // Only a new touch starts a press, so a second finger already resting when the first lifts
      // is not taken over. Once End has emptied Press, a touch later in this same loop may begin
      // the next one.
      if (touch.Phase == TouchPhase::Began) Begin(touch);
      continue;
    }
    if (touch.FingerId != Press->FingerId) continue;
    if (touch.Phase == TouchPhase::Moved) Move(touch);
    if (touch.Phase == TouchPhase::Ended) End(touch);
  }
  // Timed once a frame and not in Move, because a resting finger need not report any movement.
  if (Press) CheckLongPress();
}

void EventSystem::DeliverKeys() {
  KeysLeft.clear();
  for (Key key : Touches.KeysPressed()) {
    bool taken = false;
    if (key == Key::Enter) taken = PressTopmost([](const Button& button) { return button.IsDefault; });
    if (key == Key::Escape) {
      // With a list open inside a panel, the first Escape closes the list and only the next one
      // reaches the panel's cancel button.
      if (Dropdown* open = Dropdown::Expanded()) {
        open->Hide();
        taken = true;
      } else {
        taken = PressTopmost([](const Button& button) { return button.IsCancel; });
      }
    }
    if (!taken) KeysLeft.push_back(key);
  }
}

Button* EventSystem::TopmostReachable(bool (*isFlagged)(const Button&)) {
  InterfaceLayout::Apply(Game);
  DrawList list = DrawList::Collect(Game);
  for (auto item = list.Items.rbegin(); item != list.Items.rend(); ++item) {
    auto* button = const_cast<GameObject*>(item->Object)->GetComponent<Button>();
    // The flag is tested first because Reachable collects a whole draw list again. The button is
    // sought on the item's own object, so one whose graphics all lie on its children is not found
    // here.
    if (button && isFlagged(*button) && Reachable(*button, *item)) return button;
  }
  return nullptr;
}

bool EventSystem::PressTopmost(bool (*isFlagged)(const Button&)) {
  Button* button = TopmostReachable(isFlagged);
  if (!button) return false;
  // The click may destroy the button, so it is not touched afterwards.
  button->Click();
  return true;
}

Button* EventSystem::CancelButton() {
  return TopmostReachable([](const Button& button) { return button.IsCancel; });
}

bool EventSystem::PressIfReachable(Button& button) {
  InterfaceLayout::Apply(Game);
  DrawList list = DrawList::Collect(Game);
  // An object's items share one map and size, so the first of them decides for the button. A
  // button without a graphic of its own gives false.
  for (const DrawItem& item : list.Items)
    if (item.Object == &button.Owner()) return PressIfReachable(button, item);
  return false;
}

bool EventSystem::Reachable(const Button& button, const DrawItem& item) const {
  if (!button.IsActiveAndEnabled() || !button.Interactable) return false;
  // For a 200 by 80 button this is its local point (100, 40) taken to the screen.
  Vector2 centre = item.LocalToScreen.Apply({item.Size.X / 2, item.Size.Y / 2});
  return ButtonAt(centre) == &button;  // not hidden under a panel or a veil
}

bool EventSystem::PressIfReachable(Button& button, const DrawItem& item) {
  if (!Reachable(button, item)) return false;
  button.Click();
  return true;
}

void EventSystem::DeliverWheel() {
  const float lines = Touches.WheelLines();
  if (lines == 0) return;
  // The sign is turned because ScrollBy counts positive towards the last option, while positive
  // wheel lines go back towards the first.
  if (Dropdown* open = Dropdown::Expanded()) return open->ScrollBy(lines * -WheelLinePixels);
  std::vector<GameObject*> hits = RaycastAll(Touches.PointerPosition());
  // Only the topmost hit is followed upwards, so a panel lying over a scroll list keeps the wheel
  // from it.
  GameObject* target = hits.empty() ? nullptr : NearestWith<ScrollList>(hits.front());
  if (auto* list = target ? target->GetComponent<ScrollList>() : nullptr) {
    const float pixels = -lines * WheelLinePixels;
    list->SetOffset(list->Offset() + Vector2{list->Vertical ? 0 : pixels, list->Vertical ? pixels : 0});
  }
}

void EventSystem::DeliverSecondaryClick(Vector2 position) {
  std::vector<GameObject*> hits = RaycastAll(position);
  GameObject* target = hits.empty() ? nullptr : NearestWith<SecondaryClickHandler>(hits.front());
  PointerEvent event;
  event.FingerId = Input::MouseFingerId;
  event.Position = event.PressPosition = position;
  // With no target the handle is empty and DeliverTo does nothing.
  DeliverTo<SecondaryClickHandler>(HandleOrNone(target), [&](SecondaryClickHandler& handler) { handler.OnSecondaryClick(event); });
}

void EventSystem::CheckLongPress() {
  // A press that began while a dropdown list was open is never eligible for a click, so it cannot
  // become a long press either.
  if (Press->Dragging || Press->LongPressed || !Press->EligibleForClick) return;
  if (CurrentClock().Seconds() - Press->PressSeconds < LongPressSeconds) return;
  std::vector<GameObject*> hits = RaycastAll(Press->LastPosition);
  GameObject* target = hits.empty() ? nullptr : NearestWith<SecondaryClickHandler>(hits.front());
  // With no handler here the press is left as it was: a long hold on a plain button still clicks
  // when the finger lifts.
  if (!target) return;
  // Set before the delivery. The first flag stops a repeat on the next frame, the second stops End
  // from adding a click to the long press.
  Press->LongPressed = true;
  Press->EligibleForClick = false;
  PointerEvent event;
  event.FingerId = Press->FingerId;
  event.Position = Press->LastPosition;
  event.PressPosition = Press->PressPosition;
  DeliverTo<SecondaryClickHandler>(HandleOrNone(target), [&](SecondaryClickHandler& handler) { handler.OnSecondaryClick(event); });
}

void EventSystem::Begin(const Touch& touch) {
  // Both positions start at the touch, so the Delta of the first event is zero.
  Press = PressState{touch.FingerId, {}, {}, touch.Position, touch.Position};
  Press->PressSeconds = CurrentClock().Seconds();
  if (Dropdown* open = Dropdown::Expanded()) {
    // The open list takes this press whole: a drag along it scrolls it, a tap chooses the option under it
    // when it ends, and a press elsewhere only closes it.
    Press->EligibleForClick = false;
    if (open->ListRect().Contains(touch.Position)) {
      Press->OnOpenList = true;
    } else {
      // The press stays on with empty targets, so the rest of this finger's movement and its lift
      // do nothing to the canvases beneath.
      open->Hide();
    }
    return;
  }
  std::vector<GameObject*> hits = RaycastAll(touch.Position);
  GameObject* top = hits.empty() ? nullptr : hits.front();
  // The two targets may differ: on a button inside a scroll list, the button gets the press and
  // the list gets the drag. Both are fixed here for the whole press.
  Press->Target = HandleOrNone(NearestWith<PointerHandler>(top));
  Press->DragTarget = HandleOrNone(NearestWith<DragHandler>(top));
  // A press anywhere but on the field being edited ends its editing, as on a phone.
  if (TextField* editing = TextField::Focused(); editing && Press->Target.Get() != &editing->Owner()) editing->EndEdit();
  PointerEvent event = EventFor(touch);
  DeliverTo<PointerHandler>(Press->Target, [&](PointerHandler& handler) { handler.OnPointerDown(event); });
}

void EventSystem::Move(const Touch& touch) {
  if (Press->OnOpenList) {
    Vector2 moved = touch.Position - Press->PressPosition;
    if (std::hypot(moved.X, moved.Y) > DragThreshold) Press->Dragging = true;
    // A finger moving up from y 500 to 470 gives +30, towards the last option. Movement made
    // before the threshold was passed is not caught up.
    if (Dropdown* open = Dropdown::Expanded(); open && Press->Dragging)
      open->ScrollBy(Press->LastPosition.Y - touch.Position.Y);
    Press->LastPosition = touch.Position;
    return;
  }
  PointerEvent event = EventFor(touch);
  // Without a drag target the finger may wander any distance, and the press still clicks if it
  // lifts over the same target.
  if (!Press->Dragging && Press->DragTarget) {
    Vector2 moved = touch.Position - Press->PressPosition;
    if (std::hypot(moved.X, moved.Y) > DragThreshold) {
      Press->Dragging = true;
      // A swipe that starts on a button must not also click it.
      Press->EligibleForClick = false;
      DeliverTo<DragHandler>(Press->DragTarget, [&](DragHandler& handler) { handler.OnBeginDrag(event); });
    }
  }
  // The move that crosses the threshold delivers OnBeginDrag and then OnDrag, both with the same
  // event.
  if (Press->Dragging) DeliverTo<DragHandler>(Press->DragTarget, [&](DragHandler& handler) { handler.OnDrag(event); });
  Press->LastPosition = touch.Position;
}

void EventSystem::End(const Touch& touch) {
  if (Press->OnOpenList) {
    // The choice is made where the finger lifts, and a press that scrolled the list chooses
    // nothing and leaves it open.
    if (Dropdown* open = Dropdown::Expanded(); open && !Press->Dragging) open->ChooseAt(touch.Position);
    Press.reset();
    return;
  }
  PointerEvent event = EventFor(touch);
  PressState press = *Press;  // handlers run while the press still shows as dragging
  // Goes to the object first pressed, wherever the finger lifts, so that a button can drop its
  // pressed look.
  DeliverTo<PointerHandler>(press.Target, [&](PointerHandler& handler) { handler.OnPointerUp(event); });
  if (press.EligibleForClick && press.Target) {
    // Looked up after OnPointerUp, which may have changed the screen. The click needs the same
    // object under the finger as at the start. If the target is gone and nothing lies there, both
    // sides are null and DeliverTo does nothing.
    std::vector<GameObject*> hits = RaycastAll(touch.Position);
    GameObject* under = hits.empty() ? nullptr : NearestWith<PointerHandler>(hits.front());
    if (under == press.Target.Get())
      DeliverTo<PointerHandler>(press.Target, [&](PointerHandler& handler) { handler.OnPointerClick(event); });
  }
  if (press.Dragging)
    DeliverTo<DragHandler>(press.DragTarget, [&](DragHandler& handler) { handler.OnEndDrag(event); });
  Press.reset();
}

}  // namespace engine
