/*
 * Null-tolerant helpers for scene objects: each checks the reference, then the component it needs,
 * and returns without effect if either is absent. WithName builds a personalised text that the
 * callers here pass on to SetText.
 */
#include "game/services/screen_objects.h"

#include "engine/ui/button.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "game/core/utils.h"

namespace game {

void ScreenObjects::Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void ScreenObjects::SetInteractable(engine::GameObject* object, bool interactable) {
  if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) button->Interactable = interactable;
}

void ScreenObjects::SetText(const engine::Handle<engine::GameObject>& object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->GetComponent<engine::Text>()) label->SetText(text);
}

void ScreenObjects::AppendText(const engine::Handle<engine::GameObject>& object, const std::string& text) {
  if (!object) return;
  // Reads the whole current content back and sets it again, so earlier markup stays part of the
  // text.
  if (auto* label = object->GetComponent<engine::Text>()) label->SetText(label->Content() + text);
}

std::string ScreenObjects::WithName(const char* key, const std::string& name) {
  std::string text = Utils::GetTranslationText(key).value_or("{NAME}");
  constexpr std::string_view placeholder = "{NAME}";
  // Replaces the first placeholder alone; a translation without one is returned unchanged, and a
  // missing translation yields just the escaped name.
  if (const size_t at = text.find(placeholder); at != std::string::npos)
    text.replace(at, placeholder.size(), engine::RichText::Escape(name));
  return text;
}

}  // namespace game
