/*
 * Draws an item into a slot object and decides what a tap on that slot offers. UpdateItemSlot
 * stores the item, a copy of the entry and a checked hold on the chest's own entry, then sets the
 * slot's parts; Empty undoes this so the same object can be drawn again. OnPointerUp reads that
 * stored state and hands over to the chest panel, planting, equipping, the recipe or plain
 * details. Panel buttons run later than the tap, so they carry a HeldEntry and ask it again before
 * changing the chest.
 */
#include "game/ui/item_slot.h"

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/sound_cues.h"
#include "game/core/utils.h"
#include "game/crafting/craft_screen.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_description.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_handles.h"
#include "game/world/farm_manager.h"

namespace game {

namespace {

// The count is small text on a dark strip: the pure element colours (deep blue above all) would not read there,
// so the count takes the colour's lighter shade; the border keeps the colour itself.
engine::Color LegibleOnDark(const Color& colour) {
  // Each channel moves 45% of its remaining way to 1: 0 becomes 0.45, 0.5 becomes 0.725 and 1
  // stays 1. Alpha is kept.
  constexpr float towardWhite = 0.45f;
  const auto lighten = [](float channel) { return channel + (1 - channel) * towardWhite; };
  return {lighten(colour.R), lighten(colour.G), lighten(colour.B), colour.A};
}

// Answers nullptr both for an empty handle and for an object without the component, so templates
// that lack a part need a single test.
template <typename T>
T* ComponentOf(const engine::Handle<engine::GameObject>& object) {
  return object ? object->GetComponent<T>() : nullptr;
}

// Switches the graphic alone, leaving the object active, so its children are not switched off with
// it.
void SetGraphicShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (auto* graphic = ComponentOf<engine::Graphic>(object)) graphic->SetEnabled(shown);
}

// The start-up component of the session slot's world plays; none in a world without one.
const GlobalDatasComponent* GlobalsOf(const engine::GameObject& slot) {
  // Goes through the world because Empty is given no session.
  const ScreenHandles* handles = ScreenHandles::Find(slot.GetWorld());
  return handles ? handles->Globals.Get() : nullptr;
}

// The start-up component's list is indexed by tier; a negative tier, one past the end of the list
// or a missing component falls back to the item database.
std::optional<engine::Sprite> BackgroundSprite(const GlobalDatasComponent* globals, int32_t tier) {
  if (globals && tier >= 0 && static_cast<size_t>(tier) < globals->ItemBackgroundSprites.size())
    return globals->ItemBackgroundSprites[static_cast<size_t>(tier)];
  return ItemDatabase::GetBackgroundSprite(tier);
}

// A path set on the start-up component wins; an empty one counts as not set and gives the built-in
// path.
std::string BorderPath(const GlobalDatasComponent* globals, bool equipped) {
  if (equipped) return globals && !globals->BorderEquippedSprite.empty() ? globals->BorderEquippedSprite
                                                                         : "Sprites/Items/BorderEquipped";
  return globals && !globals->BorderSprite.empty() ? globals->BorderSprite : "Sprites/Items/Border";
}

// The player's tier in the specialization this item belongs to. Planting, equipping and recipes
// need it to be at least the item's tier: a player at tier 2 is refused a tier 3 seed.
int32_t PlayerTierFor(GameSession& session, const Item& item) {
  return PlayerData::GetSpecializationTier(session, Utils::GetSpecializationTypesEnum(item));
}

// The element's own icon (flame, snowflake, bolt, leaf), as the header and the city buttons show it.
std::string ElementIconPath(Elements element) { return "Sprites/UI/Icon" + std::string(EnumName(element)); }

// The request carries no ButtonAction, so the panel hides its action button. A null entry
// describes the catalogue item.
void ShowDetails(GameSession& session, const Item& item, ItemData* entry) {
  InfoPanelRequest request;
  request.Item = item;
  request.ItemData = entry;
  PanelManager::ShowInfoPanel(session, request);
}

}  // namespace

// The check runs anew on each call, so ask again after anything that may have changed the chest
// instead of keeping the pointer.
ItemData* ItemSlot::OwnedEntry() const { return Entry.Get(); }

void ItemSlot::AddCaption(engine::GameObject& slot, std::string_view templateName,
                          const std::optional<game::Item>& item, CaptionGround ground) {
  constexpr std::string_view SymbolPrefix = "ItemSlot";
  std::string name;
  if (item) {
    name = ItemDescription::NameOf(*item);
  } else if (templateName.starts_with(SymbolPrefix) && templateName.size() > SymbolPrefix.size()) {
    name = Translation("Reward" + std::string(templateName.substr(SymbolPrefix.size())));
  }
  if (name.empty()) return;
  const bool onMap = ground == CaptionGround::Map;
  // On parchment under the tile, where the caption may reach a little past it, into the gap between tiles, over
  // two lines of its small text. On the map one line on a plate no wider than the tile, off its neighbours, and
  // above it: the harvest button stands right under the loot strip.
  const float overhang = onMap ? 0 : 6;
  const float height = onMap ? 28 : 44;
  // The anchors span the slot's width, so Size.X is what is added to it: an overhang of 6 makes
  // the caption 12 wider, 6 on each side. Y grows downward: on parchment the caption's top sits 4
  // below the slot's bottom edge, on the map its bottom sits 4 above the top edge.
  const auto placeBeside = [&](engine::GameObject& object) {
    object.Rect.AnchorMin = {0, onMap ? 0.0f : 1.0f};
    object.Rect.AnchorMax = {1, onMap ? 0.0f : 1.0f};
    object.Rect.Pivot = {0.5f, onMap ? 1.0f : 0.0f};
    object.Rect.Size = {2 * overhang, height};
    object.Rect.Position = {0, onMap ? -4.0f : 4.0f};
  };
  engine::World& world = slot.GetWorld();
  // Looked up by name first, so a slot captioned again does not gather a second plate.
  if (onMap && !slot.Find("CaptionPlate")) {
    engine::GameObject& plate = world.CreateObject("CaptionPlate", &slot);
    placeBeside(plate);
    auto& backing = plate.AddComponent<engine::Image>();
    backing.Colour = *engine::Color::Parse("#1E1710CC");  // the count's dark strip, a little denser over the map
    backing.RaycastTarget = false;
  }
  engine::GameObject* caption = slot.Find("Caption");
  // Place and style are set once, when the caption is made; a later call changes just its words.
  if (!caption) {
    caption = &world.CreateObject("Caption", &slot);
    placeBeside(*caption);
    auto& made = caption->AddComponent<engine::Text>();
    made.FontSize = 17;
    made.SupportRichText = false;
    made.Wrap = !onMap;
    made.Colour = *engine::Color::Parse(onMap ? "#FFF6E0" : "#2E2416");
    made.Alignment = {engine::HorizontalAlignment::Center,
                      onMap ? engine::VerticalAlignment::Middle : engine::VerticalAlignment::Top};
  }
  if (auto* text = caption->GetComponent<engine::Text>()) text->SetText(name);
}

engine::GameObject* ItemSlot::GenerateItemSlot(GameSession& session, std::string_view templateName,
                                               engine::GameObject& parent, const std::optional<game::Item>& item,
                                               const game::ItemData* itemData, const std::optional<std::string>& text,
                                               const std::optional<engine::Sprite>& sprite,
                                               std::optional<Color> textColor) {
  base::Result<engine::GameObject*> made =
      parent.GetWorld().Instantiate(std::string(TemplateFolder) + std::string(templateName), &parent);
  if (!made) return nullptr;
  return &UpdateItemSlot(session, *made.Value(), item, itemData, text, sprite, textColor);
}

engine::GameObject& ItemSlot::UpdateItemSlot(GameSession& session, engine::GameObject& slot,
                                             const std::optional<game::Item>& item, const game::ItemData* itemData,
                                             const std::optional<std::string>& text,
                                             const std::optional<engine::Sprite>& sprite,
                                             std::optional<Color> textColor) {
  auto* self = slot.GetComponent<ItemSlot>();
  if (!self) {
    engine::ErrorLog::Write("UpdateItemSlot: " + slot.Path() + " has no ItemSlot component");
    return slot;
  }
  // The copy keeps what was drawn even after the chest changes, while Entry answers only for an
  // entry the chest holds. Entry has to be set before the border is drawn, which asks it.
  self->ItemData = itemData ? std::optional<game::ItemData>(*itemData) : std::nullopt;
  self->Entry = HeldEntry(session, itemData);
  self->Item = item;
  const GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get();

  // Empty switches the tier mark off, so drawing an item has to switch it on again. Without an
  // item the mark is left as it is.
  if (engine::Text* numeral = self->TierText.Get(); numeral && item) {
    if (self->Tier) self->Tier->SetActive(true);
    numeral->SetEnabled(true);
    numeral->SetText(Utils::GetIntToRoman(item->Tier));
  }

  // Slots are redrawn for other items, so the border is first hidden and turned white; otherwise
  // the previous item's colour or equipped frame would stay.
  if (auto* border = ComponentOf<engine::Image>(self->Border)) {
    border->SetEnabled(false);
    border->Colour = engine::White;
    if (textColor) {
      border->Colour = *textColor;
      border->SetSpritePath(BorderPath(globals, false));
      border->SetEnabled(true);
    }
    // Comes after the enchantment border and replaces just its sprite, so an enchanted equipped
    // piece shows the equipped frame in the enchantment's colour and a plain one shows it in
    // white. An entry from outside the chest gets no equipped frame.
    if (itemData && itemData->IsEquipped && self->Entry.Get()) {
      border->SetSpritePath(BorderPath(globals, true));
      border->SetEnabled(true);
    }
  }

  if (auto* mark = ComponentOf<engine::Image>(self->ElementMark)) {
    const bool enchanted = itemData && itemData->ElementLevel > 0 && itemData->Element != Elements::None;
    mark->SetEnabled(enchanted);
    if (enchanted) mark->SetSpritePath(ElementIconPath(itemData->Element));
  }

  // The backing strip follows the count, so no dark bar is left behind an absent number.
  if (auto* count = ComponentOf<engine::Text>(self->Text)) {
    const bool shown = text && !text->empty();
    count->SetEnabled(shown);
    SetGraphicShown(self->CountBacking, shown);
    if (shown) {
      count->SetText(*text);
      count->Colour = textColor ? LegibleOnDark(*textColor) : engine::White;
    }
  }

  if (item)
    if (auto* background = slot.GetComponent<engine::Image>())
      background->SetSprite(BackgroundSprite(globals, item->Tier));

  // A given sprite wins over the item's own picture; with neither, the template's picture stays.
  // The graphic is enabled in each case because Empty may have hidden it.
  if (auto* picture = ComponentOf<engine::Image>(self->Image)) {
    if (sprite)
      picture->SetSprite(sprite);
    else if (item)
      picture->SetSprite(ItemDatabase::GetSprite(*item, false));
    picture->SetEnabled(true);
  }
  slot.SetActive(true);
  return slot;
}

// Clears the stored item, copy and hold along with the graphics, so a later tap sees an empty
// place and not the former item. The slot object itself stays active, with the background of tier
// 0.
void ItemSlot::Empty(engine::GameObject& slot) {
  auto* self = slot.GetComponent<ItemSlot>();
  if (!self) return;
  SetGraphicShown(self->Image, false);
  SetGraphicShown(self->Border, false);
  SetGraphicShown(self->ElementMark, false);
  SetGraphicShown(self->Text, false);
  SetGraphicShown(self->CountBacking, false);
  if (self->Tier) self->Tier->SetActive(false);
  self->Item.reset();
  self->ItemData.reset();
  self->Entry = HeldEntry();
  if (auto* background = slot.GetComponent<engine::Image>()) background->SetSprite(BackgroundSprite(GlobalsOf(slot), 0));
}

void ItemSlot::OnPointerUp(const engine::PointerEvent& event) {
  GameSession& session = GameSession::Of(GetWorld());
  // The lift that ends a drag of the map or of a scrolling list is no tap.
  if (event.EndsDrag || event.EndsLongPress || IsNoInteraction) return;
  // Emptiness is settled first because the branches below read *Item. A slot of kind All stands
  // for no particular kind, so there is nothing to filter the chest by; otherwise the chest opens
  // on that kind with its filter hidden.
  if (IsEmpty()) {
    if (SlotItemType == ItemTypes::All) return;
    PanelManager::HideInfoPanel(session);
    PanelManager::GenerateAndOrDisplayChestPanel(session, SlotItemType, true);
    return;
  }
  // FarmSlotToPlant is set while a plot waits for a seed, and closing the chest panel clears it.
  if (session.Record().FarmSlotToPlant && ItemData && ItemDatabase::IsSeed(*Item)) {
    OfferSeed(*ItemData);
    return;
  }
  if (ForceOnlyInfo) {
    ShowOnlyDetails();
    return;
  }
  if (ItemData) {
    OfferOwnedEntry();
    return;
  }
  // An item without an entry comes from the catalogue, so the tap is about making it.
  OfferRecipe();
}

void ItemSlot::OnSecondaryClick(const engine::PointerEvent&) {
  // The empty test is needed here because ShowOnlyDetails reads *Item unchecked.
  if (!IsNoInteraction && !IsEmpty()) ShowOnlyDetails();
}

void ItemSlot::ShowOnlyDetails() {
  // Prefers the chest's live entry, then the copy drawn, then none for a catalogue item. The panel
  // offers a sale only for an entry the chest holds, so the copy is shown without a sell button.
  ShowDetails(GameSession::Of(GetWorld()), *Item, OwnedEntry() ? OwnedEntry() : ItemData ? &*ItemData : nullptr);
}

// Tests the player's tier first and the city's element second, so a seed failing both gets the
// message about the level. The seed passed in is the slot's copy; planting uses the chest's own
// entry.
void ItemSlot::OfferSeed(game::ItemData& seed) {
  GameSession& session = GameSession::Of(GetWorld());
  const Player& player = session.Record();
  const game::Item& item = seed.Item;
  if (PlayerTierFor(session, item) < item.Tier) {
    SoundCues::Play(SoundCues::Refuse);
    PanelManager::ShowInfoPanel(session, InfoPanelRequest::Message(Translation("NoLevelPlant")));
    return;
  }
  // The seed's subtype and the city's element are matched by their enum names, so the two enums
  // must keep the same spelling. A player in no city gets the wrong-element message too.
  const std::string element(EnumName(item.Subtype));
  if (player.CurrentCity && EnumName(player.CurrentCity->Element) == element) {
    InfoPanelRequest request;
    request.Item = item;
    request.ItemData = OwnedEntry();
    // Captured by value, so the button does not depend on this slot, which may be redrawn or
    // emptied before the press. If the entry has since left the chest or changed, the press does
    // nothing.
    const HeldEntry held(session, OwnedEntry());
    request.ButtonAction = [&session, held] {
      if (game::ItemData* still = held.Get()) FarmManager::PlantSeed(session, *still);
    };
    request.ButtonText = Translation("Plant");
    request.WithActionPoint = true;
    PanelManager::ShowInfoPanel(session, request);
    return;
  }
  const std::string elementName = Translation(element);
  SoundCues::Play(SoundCues::Refuse);
  PanelManager::ShowInfoPanel(
      session, InfoPanelRequest::Message(
                   engine::ReplaceAll(engine::ReplaceAll(Translation("PlantWrongElement"), "{ELEMENT}", elementName),
                                      "{CITY}", Translation(element + "City"))));
}

void ItemSlot::OfferOwnedEntry() {
  GameSession& session = GameSession::Of(GetWorld());
  game::ItemData* entry = OwnedEntry();
  const game::Item& item = *Item;
  // The equip button needs an entry still in the chest, an equippable kind and a sufficient tier;
  // failing one of these, the tap shows details, from the drawn copy when the entry is gone.
  if (entry && ItemDatabase::IsEquippable(item) && PlayerTierFor(session, item) >= item.Tier) {
    InfoPanelRequest request;
    request.Item = item;
    request.ItemData = entry;
    const HeldEntry held(session, entry);
    request.ButtonAction = [&session, held] {
      if (game::ItemData* still = held.Get()) PlayerData::ToggleEquipItem(session, *still);
    };
    request.ButtonText = Translation(entry->IsEquipped ? "Unequip" : "Equip");
    PanelManager::ShowInfoPanel(session, request);
  } else {
    ShowDetails(session, item, entry ? entry : &*ItemData);
  }
  // The craft screen's recipe card lies over an item's description, so it is closed to leave the
  // owned piece in view.
  PanelManager::ClosePanelHelper(ScreenHandles::Of(session).CraftInfoPanel.Get());
}

void ItemSlot::OfferRecipe() {
  GameSession& session = GameSession::Of(GetWorld());
  const game::Item& item = *Item;
  if (!item.IsCraftable) return;
  if (PlayerTierFor(session, item) >= item.Tier) {
    // The selected item changes only when the player's tier allows the recipe; a refusal keeps the
    // earlier choice.
    session.ItemSelected = item;
    ShowDetails(session, item, nullptr);
  } else {
    SoundCues::Play(SoundCues::Refuse);
    PanelManager::ShowInfoPanel(
        session, InfoPanelRequest::Message(Translation("NoRecipeFound") +
                                           Translation(EnumName(Utils::GetSpecializationTypesEnum(item))) + " T" +
                                           std::to_string(item.Tier)));
  }
  // Runs after a refusal as well, so the recipe's card is asked for under the message. Craft may
  // be null, and then just the info panel is shown.
  if (CraftScreen* screen = session.Craft) screen->ShowCraftInfoPanel(item, Elements::None, 0);
}

}  // namespace game
