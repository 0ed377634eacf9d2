// Small writes to the objects a screen layout hands its controllers: each does nothing for a handle that reads
// as none (an object the layout left out, or one already destroyed).
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

inline void SetText(const engine::Handle<engine::GameObject>& object, std::string text) {
  if (engine::GameObject* target = object.Get())
    if (auto* label = target->GetComponent<engine::Text>()) label->SetText(std::move(text));
}

inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace game
