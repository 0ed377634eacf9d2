#include "engine/ui/toggle.h"

#include "engine/audio/audio.h"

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
  if (!Interactable || !IsActiveAndEnabled()) return;
  Audio::Current().PlayPress();  // before the change: a mute is pressed audibly, an unmute silently
  SetIsOn(!On);
}

void Toggle::ShowCheckmark() {
  if (GameObject* mark = Checkmark.Get()) mark->SetActive(On);
}

}  // namespace engine
