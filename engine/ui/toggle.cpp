/*
 * Stores the new state and updates the checkmark before the bindings and then the event go out, so
 * a handler already reads the new state.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (On == on) return;
  SetIsOnWithoutNotify(on);
  RaiseAll(Bindings, on);
  OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  On = on;
  ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (Interactable && IsActiveAndEnabled()) SetIsOn(!On);
}

void Toggle::ShowCheckmark() {
  if (GameObject* mark = Checkmark.Get()) mark->SetActive(On);
}

}  // namespace engine
