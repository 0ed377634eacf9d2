// The craft screen (the scene "Craft"): the list of the items the player may craft, filtered by type, and the
// craft panel of the item chosen in it, with its recipe as "have/need" slots, the plain or enchanted choice,
// the line of information about defence or enchantment effects and the craft button.
//
// The controller finds its objects by name when the screen is created ("CraftContent", "CraftInfoPanel",
// "EnchantmentPanel", "CraftInfoContentPanel", "WithoutEnchantToggle", "WithEnchantToggle", "ElementDropdown",
// "ElementLevelDropdown", and "ContentPanel/Button" inside the craft panel) and installs itself as the
// CraftScreen the crafting rules redraw. Everything shown is rebuilt from the player record on every call.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "game/crafting/craft_screen.h"

namespace game {

class GameSession;

class CraftScreenController final : public engine::Component, public CraftScreen {
 public:
  // The stored setting holding the ItemTypes name of the craft list's last filter.
  static constexpr const char* CraftFilterSetting = "CraftDropdown";
  // How far the info panel rises over the craft panel while a recipe is open.
  static constexpr float InfoPanelRise = 125;

  // One recipe entry as the panel last drew it.
  struct DrawnEntry {
    std::string Name;
    int32_t Have = 0;
    int32_t Need = 0;
  };
  // The craft panel as last drawn; none before the first item is chosen.
  struct DrawnPanel {
    game::Item Item;
    Elements Element = Elements::None;
    int32_t ElementLevel = 0;
    std::vector<DrawnEntry> Entries;
    bool CanCraft = false;
  };

  engine::Handle<engine::GameObject> CraftContent, CraftInfoPanel, EnchantmentPanel, CraftInfoContentPanel, CraftButton;
  engine::Handle<engine::Toggle> WithoutEnchantToggle, WithEnchantToggle;
  engine::Handle<engine::Dropdown> ElementDropdown, ElementLevelDropdown;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GenerateCraftPanel(ItemTypes typeFilter) override;
  void RefreshCraftPanel() override;
  ItemTypes Filter() const override { return ShownFilter; }
  void ShowCraftInfoPanel(const Item& item, Elements element, int32_t elementLevel) override;
  bool ShowCardAgain() override;
  void EmptyInfoText() override;
  Enchantment ChosenEnchantment() const override;
  void SetEnchantmentChoiceInteractable(bool interactable) override;

  const std::optional<DrawnPanel>& Drawn() const { return LastDrawn; }
  // The list's slot of the catalogue item of that name, or nullptr when the list does not show it.
  engine::GameObject* ListSlot(std::string_view itemName) const;
  // Whether a list slot is dimmed (its recipe is short).
  static bool IsDimmed(const engine::GameObject& slot);
  // Whether a list slot wears the mark of a recipe that can be crafted now.
  static bool IsMarkedReady(const engine::GameObject& slot);
  // The children of a list slot: its mark of a recipe craftable now, and the short highlight of a new one.
  static constexpr const char* ReadyMarkName = "ReadyMark";
  static constexpr const char* NewRecipeMarkName = "NewRecipeMark";
  static constexpr double NewRecipeSeconds = 1.5;
  // The information line of the info panel as shown.
  std::string InfoLine() const;

 private:
  void DrawRecipe(const Item& item, Elements element, int32_t elementLevel);
  void DrawCraftButton(const Item& item, bool canCraft);
  std::string InformationLine(const Item& item, Elements element) const;
  // The items the list shows for the filter: the craftable ones up to the player's tiers.
  std::vector<Item> ListedItems(ItemTypes typeFilter) const;
  // Fills the list with a slot for each item in order; those of fresh flash briefly (Highlight).
  void BuildList(const std::vector<Item>& items, const std::set<int32_t>& fresh);
  static void Highlight(engine::GameObject& slot);
  // Fades a slot whose recipe is short and marks one that can be crafted now, so both read at a glance.
  static void ShowCraftability(GameSession& session, engine::GameObject& slot, const Item& item);

  ItemTypes ShownFilter = ItemTypes::All;
  std::optional<DrawnPanel> LastDrawn;
};

}  // namespace game
