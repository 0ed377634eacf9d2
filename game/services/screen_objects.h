// Small steps the services' screens take on their scene references, each doing nothing when the reference
// is none (a layout without that part).
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class ScreenObjects {
 public:
  static void Show(const engine::Handle<engine::GameObject>& object, bool shown);
  // Whether the Button of object can be pressed.
  static void SetInteractable(engine::GameObject* object, bool interactable);
  // The Text of object shows text (rich text: escape outside text in it first).
  static void SetText(const engine::Handle<engine::GameObject>& object, const std::string& text);
  static void AppendText(const engine::Handle<engine::GameObject>& object, const std::string& text);
  // The translation of key with "{NAME}" replaced by name, escaped for rich text.
  static std::string WithName(const char* key, const std::string& name);
};

}  // namespace game
