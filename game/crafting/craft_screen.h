// The craft screen as the crafting rules and the interface's dropdowns and toggles see it.
//
// The screen comes after the rules, so the rules reach it only through this interface: the craft screen
// installs itself in the game session (GameSession::Craft) when it is created and takes itself away when it
// goes. Off the craft screen there is none, and the rules then redraw nothing. All calls happen on the main thread.
#pragma once

#include <cstdint>

#include "game/records/enums.h"
#include "game/records/item.h"

namespace game {

struct Enchantment {
  Elements Element = Elements::None;
  int32_t Level = 0;
};

class CraftScreen {
 public:
  virtual ~CraftScreen() = default;

  // Rebuilds the craft list with the craftable items of typeFilter (All: every kind) up to the player's tiers.
  virtual void GenerateCraftPanel(ItemTypes typeFilter) = 0;
  // The list after a craft: each slot's recipe looked at again, the list built anew only when the player's
  // tiers now show other recipes, those shown keeping their places and the new ones added at the end.
  virtual void RefreshCraftPanel() = 0;
  // The type filter of the list shown last.
  virtual ItemTypes Filter() const = 0;
  // Draws the craft panel of item, plain (element None, level 0) or enchanted with element at elementLevel.
  virtual void ShowCraftInfoPanel(const Item& item, Elements element, int32_t elementLevel) = 0;
  // Shows the craft card last drawn again, its item described above its recipe, as after a message laid over
  // it is closed. False when no card was drawn.
  virtual bool ShowCardAgain() = 0;
  // Empties the information line of the info panel.
  virtual void EmptyInfoText() = 0;
  // The enchantment the element and level dropdowns show.
  virtual Enchantment ChosenEnchantment() const = 0;
  // Lets the player change the element and level dropdowns, or not.
  virtual void SetEnchantmentChoiceInteractable(bool interactable) = 0;
};

}  // namespace game
