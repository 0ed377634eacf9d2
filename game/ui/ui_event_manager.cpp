/*
 * Turns the layout's clicks and choices into calls on the craft screen, the panels and the
 * harvest, keeping no state of its own. Each handler finds the session from its world, and the
 * craft handlers work with session.Craft and session.ItemSelected, either of which may be absent.
 */
#include "game/ui/ui_event_manager.h"

#include "engine/core/game_object.h"
#include "engine/platform/error_log.h"
#include "game/core/game_session.h"
#include "game/crafting/craft_screen.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/ui/dropdown_manager.h"
#include "game/ui/panel_manager.h"
#include "game/world/harvest_manager.h"

namespace game {

void UIEventManager::OnClickDisplayInfoPanel(std::string key) {
  GameSession& session = GameSession::Of(GetWorld());
  PanelManager::ShowInfoPanel(session, InfoPanelRequest::Message(Translation(key)));
}

void UIEventManager::OnClickDropdown(int index) {
  GameSession& session = GameSession::Of(GetWorld());
  const std::string& name = Owner().Name();
  CraftScreen* screen = session.Craft;
  if (DropdownManager::IsTypeFilter(name)) {
    // The index goes to a name and back, because the cast alone would accept any number. An option
    // without a named kind is logged and left before a filter is stored.
    const std::optional<ItemTypes> type = EnumFromName<ItemTypes>(EnumName(static_cast<ItemTypes>(index)));
    if (!type) {
      engine::ErrorLog::Write(name + ": option " + std::to_string(index) + " names no item kind");
      return;
    }
    if (name == "CraftDropdown" && screen) screen->GenerateCraftPanel(*type);
    if (name == "ChestDropdown") PanelManager::GenerateAndOrDisplayChestPanel(session, *type, false);
    // The filter is stored even when there is no craft screen to redraw.
    DropdownManager::StoreFilter(name, *type);
    return;
  }
  if ((name == "ElementDropdown" || name == "ElementLevelDropdown") && screen && session.ItemSelected) {
    Enchantment chosen = screen->ChosenEnchantment();
    // Options count from 0 but elements from 1, so option 0 gives element 1 and option 2 gives
    // element 3. For the level dropdown both values come from the screen's own choice.
    if (name == "ElementDropdown") chosen.Element = static_cast<Elements>(index + 1);
    screen->ShowCraftInfoPanel(*session.ItemSelected, chosen.Element, chosen.Level);
  }
}

void UIEventManager::OnClickWithoutEnchant() {
  GameSession& session = GameSession::Of(GetWorld());
  CraftScreen* screen = session.Craft;
  if (!screen) return;
  // The text is emptied first, so with no item selected the panel stays blank. The enchantment
  // choice is switched off in either case.
  screen->EmptyInfoText();
  if (session.ItemSelected) screen->ShowCraftInfoPanel(*session.ItemSelected, Elements::None, 0);
  screen->SetEnchantmentChoiceInteractable(false);
}

void UIEventManager::OnClickWithEnchant() {
  GameSession& session = GameSession::Of(GetWorld());
  CraftScreen* screen = session.Craft;
  if (!screen) return;
  const Enchantment chosen = screen->ChosenEnchantment();
  if (session.ItemSelected) screen->ShowCraftInfoPanel(*session.ItemSelected, chosen.Element, chosen.Level);
  screen->SetEnchantmentChoiceInteractable(true);
}
void UIEventManager::OnClickHarvest(std::string type) {
  HarvestManager::OnClickHarvest(GameSession::Of(GetWorld()), type);
}

}  // namespace game
