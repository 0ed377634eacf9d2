// The square that shows one item everywhere in the game: chest places, the info panel, craft lists, rewards.
// Made from the templates under "Prefabs/ItemSlots/" ("ItemSlot", "ItemSlotSmall", "ItemSlotCraft" with a
// picture, a count text, a tier mark and a border; the reward templates "ItemSlotGold", "ItemSlotChest",
// "ItemSlotActionPoint", "ItemSlotDungeonPoint", "ItemSlotAchievement" with their own picture and a text).
//
// Lifting the finger from a slot offers what fits the item: the chest filtered to the slot's kind for an
// empty equipment slot, planting for a seed while a farm plot waits for one, the equip or unequip button for
// an owned piece of gear, the recipe for a craftable catalogue item, or the item's details. A lift that ends
// a drag (of the map or of a scrolling list) is no tap and does nothing. A right-click or a long press on a
// slot shows the item's details only, whatever a tap would offer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "game/core/color.h"
#include "game/ui/held_entry.h"
#include "game/records/enums.h"
#include "game/records/item.h"
#include "game/records/item_data.h"

namespace game {

class GameSession;

class ItemSlot : public engine::Component, public engine::PointerHandler, public engine::SecondaryClickHandler {
 public:
  static constexpr const char* TemplateFolder = "Prefabs/ItemSlots/";

  // The item shown; none (or an item without a Name) is an empty slot.
  std::optional<game::Item> Item;
  // The entry shown, as it was when drawn; none for a catalogue item or a reward.
  std::optional<game::ItemData> ItemData;
  // For a slot standing for a kind of item (the player panel's equipment places): the kind; All otherwise.
  ItemTypes SlotItemType = ItemTypes::All;
  engine::Handle<engine::GameObject> Image;   // the item picture
  engine::Handle<engine::GameObject> Text;    // the count text
  // A dark strip behind the count text, shown with it, so element-coloured counts stay legible; may be none.
  engine::Handle<engine::GameObject> CountBacking;
  engine::Handle<engine::Text> TierText;      // the tier numeral; none on reward templates
  engine::Handle<engine::GameObject> Tier;    // the mark holding TierText
  engine::Handle<engine::GameObject> Border;  // enchantment colour and equipped mark; may be none
  // The enchantment's element icon in the border's corner, so the element never rests on colour alone; may
  // be none.
  engine::Handle<engine::GameObject> ElementMark;
  // A tap shows the item's details only, with no button (dungeon losses, rewards).
  bool ForceOnlyInfo = false;
  // A tap does nothing.
  bool IsNoInteraction = false;

  // The chest entry this slot shows, while it is still in the chest and unchanged since the slot was drawn;
  // nullptr otherwise. Acting on a slot goes through this, so a slot drawn before the chest changed never
  // sells, equips or plants another entry.
  game::ItemData* OwnedEntry() const;

  // What a slot's caption is drawn over: a card's parchment (under the slot, dark text, up to two lines), or the
  // map (above it, one line of light text on a dark plate the slot's width, drawn smaller when the name is
  // longer).
  enum class CaptionGround { Parchment, Map };
  // Writes beside a slot that shows goods received (a quest's reward, a dungeon's loot, a harvest in the loot
  // strip) what it holds, beside its count: the item's name, or for a symbol's template ("ItemSlotGold") the
  // translation of "Reward" and the symbol ("RewardGold"). A slot shown again keeps one caption, rewritten.
  static void AddCaption(engine::GameObject& slot, std::string_view templateName, const std::optional<game::Item>& item,
                         CaptionGround ground = CaptionGround::Parchment);
  // Makes the template "Prefabs/ItemSlots/" + templateName as the last child of parent and draws it. Nullptr
  // when the template cannot be made (the engine logs why).
  static engine::GameObject* GenerateItemSlot(GameSession& session, std::string_view templateName,
                                              engine::GameObject& parent, const std::optional<game::Item>& item,
                                              const game::ItemData* itemData, const std::optional<std::string>& text,
                                              const std::optional<engine::Sprite>& sprite,
                                              std::optional<Color> textColor);
  // Draws slot: the item and entry, the tier mark and numeral, the enchantment border in textColor (the
  // equipped border for an equipped chest entry) with the enchantment's element icon, the count text (hidden when none or empty) in textColor or
  // white, the background of the item's tier, and the item's picture (sprite when given; a reward template
  // keeps its own). Shows the slot. A slot object without an ItemSlot component is left as it is.
  static engine::GameObject& UpdateItemSlot(GameSession& session, engine::GameObject& slot,
                                            const std::optional<game::Item>& item, const game::ItemData* itemData,
                                            const std::optional<std::string>& text,
                                            const std::optional<engine::Sprite>& sprite,
                                            std::optional<Color> textColor);
  // Makes slot an empty place: no picture, border, count or tier mark, no item, the empty background.
  static void Empty(engine::GameObject& slot);

  // No item, or an item without a Name.
  bool IsEmpty() const { return !Item || Item->Name.empty(); }

  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnSecondaryClick(const engine::PointerEvent& event) override;

 private:
  void ShowOnlyDetails();
  void OfferSeed(game::ItemData& seed);
  void OfferOwnedEntry();
  void OfferRecipe();

  HeldEntry Entry;  // the chest entry drawn, when ItemData came from the chest
};

}  // namespace game
