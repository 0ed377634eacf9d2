#include "engine/ui/button.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"

namespace engine {

void Button::Click() {
  if (!Interactable || !IsActiveAndEnabled()) return;
  Audio::Current().PlayPress();
  // A call may destroy this button's screen: the calls and listeners in hand run to the end regardless, and
  // nothing of this object is read after them.
  std::vector<CallBinding> calls = Bindings;
  const Event<> listeners = OnClick;  // shares the list, which outlives this button
  for (const CallBinding& binding : calls)
    if (binding.Call) binding.Call();
  listeners.Invoke();
}

}  // namespace engine
