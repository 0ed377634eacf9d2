// A button: a click runs the calls bound in its scene file (OnClick), then the listeners added in code.
// RemoveAllListeners removes the code listeners only; the bound calls are part of the screen's layout.
#pragma once

#include <vector>

#include "engine/core/call_binding.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerHandler {
 public:
  std::vector<CallBinding> Bindings;
  // Enter presses the default button, Escape the cancel button (a panel's close button), when a tap on
  // the button's centre would reach it: the topmost such button on screen.
  bool IsDefault = false;
  bool IsCancel = false;
  engine::Event<> OnClick;

  // Clicks as a finger would: nothing unless interactable and on an active object.
  void Click();

  void OnPointerDown(const PointerEvent&) override { Pressed = Interactable; }
  void OnPointerUp(const PointerEvent&) override { Pressed = false; }
  void OnPointerClick(const PointerEvent&) override { Click(); }
  void OnDisable() override { Pressed = false; }
};

}  // namespace engine
