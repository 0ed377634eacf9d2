/*
 * Looks up the translation of Key and writes it to the Text on the same object, for one label or,
 * through RefreshAll, for a whole world.
 */
#include "game/ui/translated_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/utils.h"

namespace game {

void TranslatedText::Refresh() {
  if (auto* text = Owner().GetComponent<engine::Text>()) text->SetText(Utils::GetTranslationText(Key).value_or(""));
}

void TranslatedText::RefreshAll(engine::World& world) {
  world.ForEachObject(true, [](engine::GameObject& object) {
    if (auto* label = object.GetComponent<TranslatedText>()) label->Refresh();
  });
}

}  // namespace game
