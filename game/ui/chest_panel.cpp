/*
 * Finds the running chest panel and adds item slots to its container. The panel is looked up on
 * the object that owns the session's GlobalDatasComponent. Both methods that make places
 * instantiate SlotTemplate under Content and remove nothing, so calling BuildPlaces again adds
 * count more slots.
 */
#include "game/ui/chest_panel.h"

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_slot.h"
#include "game/ui/screen_handles.h"

namespace game {

ChestPanel* ChestPanel::Running(GameSession& session) {
  GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get();
  // Also null when the globals object carries no ChestPanel, so callers must check the result.
  return globals ? globals->Owner().GetComponent<ChestPanel>() : nullptr;
}

void ChestPanel::BuildPlaces(int32_t count) {
  engine::GameObject* content = Content.Get();
  if (!content) {
    engine::ErrorLog::Write("The world screen has no ChestContent for the chest's slots");
    return;
  }
  for (int32_t place = 0; place < count; ++place) {
    base::Result<engine::GameObject*> made = GetWorld().Instantiate(SlotTemplate, content);
    if (!made) {
      engine::ErrorLog::Write("The chest slot could not be made: " + made.Error().Message);
      // Places made so far stay and the rest are given up, so a failing template is logged once
      // instead of count times.
      return;
    }
  }
}

void ChestPanel::AddEmptyPlace() {
  engine::GameObject* content = Content.Get();
  if (!content) return;
  base::Result<engine::GameObject*> made = GetWorld().Instantiate(SlotTemplate, content);
  if (made) ItemSlot::Empty(*made.Value());
}

}  // namespace game
