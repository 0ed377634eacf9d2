// An on/off switch. A click flips it; the change makes the calls bound in the scene file (Bindings, the field
// "OnValueChanged"), then raises OnValueChanged, with the new state. Checkmark, when set, is shown exactly
// while the toggle is on.
#pragma once

#include "engine/core/call_binding.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerHandler {
 public:
  Handle<GameObject> Checkmark;
  std::vector<ValueCallBinding<bool>> Bindings;
  engine::Event<bool> OnValueChanged;

  bool IsOn() const { return On; }
  // Raises OnValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override { ShowCheckmark(); }
  void OnPointerDown(const PointerEvent&) override { Pressed = Interactable; }
  void OnPointerUp(const PointerEvent&) override { Pressed = false; }
  void OnPointerClick(const PointerEvent&) override;

 private:
  void ShowCheckmark();
  bool On = false;
};

}  // namespace engine
