// Turns the first finger's touches into the interface's pointer events (see pointer_handler.h) and answers
// hit tests: which elements lie under a screen point, topmost first. Only graphics with RaycastTarget on
// enabled canvases are hit; what lies under the topmost one is covered. While a dropdown list is open, the next
// press goes to it alone.
//
// On a desktop it also delivers the keyboard and the mouse's extras: Enter and Escape press the topmost
// reachable default or cancel button (see Button), leaving the keys that pressed nothing to the screens
// (KeysNotTaken), the wheel scrolls the list under the pointer, and a click
// of the secondary button goes to the nearest SecondaryClickHandler under it. A finger held still on such a
// handler for LongPressSeconds gets the same secondary action, and its lift is then no tap.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Button;
struct DrawItem;

class EventSystem {
 public:
  EventSystem(World& world, Input& input) : Game(world), Touches(input) {}

  // A finger that moves farther than this from where it went down starts a drag.
  float DragThreshold = 10;
  static constexpr double LongPressSeconds = 0.5;
  static constexpr float WheelLinePixels = 60;

  // Delivers this frame's touches; run once a frame after Input::BeginFrame.
  void Process();

  // The objects whose graphics lie under point, topmost first (the layouts are brought up to date first).
  std::vector<GameObject*> RaycastAll(Vector2 point) const;
  bool IsPointerOverInterface(Vector2 point) const;
  // The same for the current pointer position.
  bool IsPointerOverInterface() const;
  // The object whose handlers a press at point would reach (a button, toggle, list...), if any.
  GameObject* PressTargetAt(Vector2 point) const;
  // The same for each of points (nullptr where none), the layouts brought up to date once for all of them.
  std::vector<GameObject*> PressTargetsAt(const std::vector<Vector2>& points) const;
  // The button a tap at point would reach, if any (interactable or not).
  Button* ButtonAt(Vector2 point) const;
  // A finger is dragging an element now.
  bool IsDragging() const { return Press && Press->Dragging; }
  // This frame's keys that the interface did not take: an Enter without a default button, an Escape with no
  // open list or cancel button to close, and every other key. A screen answers them after Process.
  const std::vector<Key>& KeysNotTaken() const { return KeysLeft; }
  // Clicks button as a tap on its centre would: false, and nothing, when it is inactive, not interactable
  // or hidden under a panel or a veil.
  bool PressIfReachable(Button& button);
  // The panel's close button that Escape would press now (the topmost reachable cancel button), if any.
  Button* CancelButton();

 private:
  struct PressState {
    int FingerId = 0;
    Handle<GameObject> Target;      // the object whose handlers got the press
    Handle<GameObject> DragTarget;  // the object whose drag handlers take a drag
    Vector2 PressPosition;
    Vector2 LastPosition;
    bool Dragging = false;
    bool EligibleForClick = true;
    double PressSeconds = 0;   // on the engine clock
    bool LongPressed = false;  // the hold was taken as the secondary action
    bool OnOpenList = false;   // the press began on an open dropdown's list: a drag scrolls it, a tap chooses
  };
  void DeliverKeys();
  void DeliverWheel();
  void DeliverSecondaryClick(Vector2 position);
  void CheckLongPress();
  // The topmost button flagged by isFlagged that a tap on its centre would reach; nullptr when none.
  Button* TopmostReachable(bool (*isFlagged)(const Button&));
  // Presses the topmost button flagged by isFlagged that a tap on its centre would reach; false when none.
  bool PressTopmost(bool (*isFlagged)(const Button&));
  // Whether a tap on the centre of button, drawn as item, would reach it (active, interactable, uncovered).
  bool Reachable(const Button& button, const DrawItem& item) const;
  bool PressIfReachable(Button& button, const DrawItem& item);
  void Begin(const Touch& touch);
  void Move(const Touch& touch);
  void End(const Touch& touch);
  PointerEvent EventFor(const Touch& touch) const;

  World& Game;
  Input& Touches;
  std::optional<PressState> Press;
  std::vector<Key> KeysLeft;
};

}  // namespace engine
