/*
 * Runs the craft screen: a list of recipe slots and a card for the recipe chosen. Awake finds the
 * scene objects by name and registers the screen with the session, and Start builds the list for
 * the stored filter. ShowCraftInfoPanel draws the card through DrawRecipe, which records what it
 * drew in LastDrawn; the craft button and ShowCardAgain then read that record, so the recipe must
 * be drawn before the button. RefreshCraftPanel brings the list up to date using the filter kept
 * in ShownFilter.
 */
#include "game/ui/crafting/craft_screen_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/crafting/craft_manager.h"
#include "game/progression/chest.h"
#include "game/progression/item_data_power.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"
#include "game/ui/crafting/recipe_grid.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_description.h"
#include "game/ui/item_slot.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

constexpr Color ShortColour{1, 0, 0, 1};
constexpr float DimmedAlpha = 0.7f;
constexpr float UnavailableButtonAlpha = 0.5f;
constexpr float EmptyRecipeTextWidth = 360;  // in the grid's own units

// Gives nullptr both for an empty handle and for an object without the component, so one test
// covers the two.
template <typename T>
T* ComponentOf(const engine::Handle<engine::GameObject>& object) {
  return object ? object->GetComponent<T>() : nullptr;
}

// Takes the children off at once (the grid and the dumps skip inactive ones) and destroys them at frame end.
void ClearChildren(engine::GameObject* parent) {
  if (!parent) return;
  for (engine::GameObject* child : parent->Children()) {
    child->SetActive(false);
    child->Destroy();
  }
}

// The picture is the image the ItemSlot refers to; the Image on the slot object itself is the tier
// background.
engine::Image* SlotPicture(const engine::GameObject& slot) {
  const auto* itemSlot = slot.GetComponent<ItemSlot>();
  return itemSlot ? ComponentOf<engine::Image>(itemSlot->Image) : nullptr;
}

// The tier that counts is the one reached in the item's own specialization, so two items of equal
// tier can differ in whether the player may see them.
int32_t PlayerTierFor(GameSession& session, const Item& item) {
  return PlayerData::GetSpecializationTier(session, Utils::GetSpecializationTypesEnum(item));
}

// The level written in option index of the level dropdown; 0 when it holds no whole number.
int32_t LevelOfOption(const engine::Dropdown& levels, int index) {
  const std::vector<std::string>& options = levels.Options();
  if (index < 0 || static_cast<size_t>(index) >= options.size()) return 0;
  // stoi throws both on text that does not begin with a number and on a number too large for an
  // int. Either way the option is logged and read as level 0.
  try {
    return std::stoi(options[static_cast<size_t>(index)]);
  } catch (const std::exception&) {
    engine::ErrorLog::Write("ElementLevelDropdown: the option '" + options[static_cast<size_t>(index)] +
                            "' is no level");
    return 0;
  }
}

}  // namespace

void CraftScreenController::Awake() {
  engine::World& world = GetWorld();
  // Looks an object up by name. A missing one is logged and leaves an empty handle, which the rest
  // of the class tests before use, so the screen still opens without it.
  const auto named = [&world](const char* name) {
    engine::GameObject* found = world.Find(name, true);
    if (!found) engine::ErrorLog::Write(std::string("Craft screen: no object named ") + name);
    return found ? found->Self() : engine::Handle<engine::GameObject>();
  };
  // Fills a typed handle from a named object; it stays empty when the object is missing or lacks
  // the component.
  const auto componentOf = [&named]<typename T>(const char* name, engine::Handle<T>& out) {
    engine::Handle<engine::GameObject> object = named(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    out = component ? engine::HandleOf(*component) : engine::Handle<T>();
  };
  CraftContent = named("CraftContent");
  CraftInfoPanel = named("CraftInfoPanel");
  EnchantmentPanel = named("EnchantmentPanel");
  CraftInfoContentPanel = named("CraftInfoContentPanel");
  // Searched for under the info panel, so CraftInfoPanel has to be set by now.
  engine::GameObject* button = CraftInfoPanel ? CraftInfoPanel->Find("ContentPanel/Button") : nullptr;
  CraftButton = button ? button->Self() : engine::Handle<engine::GameObject>();
  componentOf("WithoutEnchantToggle", WithoutEnchantToggle);
  componentOf("WithEnchantToggle", WithEnchantToggle);
  componentOf("ElementDropdown", ElementDropdown);
  componentOf("ElementLevelDropdown", ElementLevelDropdown);
  GameSession& session = GameSession::Of(GetWorld());
  ScreenHandles& handles = ScreenHandles::Of(session);
  // From here other code can reach the screen. session.Craft is a plain pointer that does not
  // notice the object's end, so OnDestroy has to clear it.
  handles.Craft = engine::HandleOf(*this);
  session.Craft = this;
  handles.CraftInfoPanel = CraftInfoPanel;
}

void CraftScreenController::Start() {
  if (CraftInfoPanel) CraftInfoPanel->SetActive(false);
  // A setting written by another version of the game may name no kind: the list then shows every kind.
  const std::string stored = engine::Settings::Current().GetString(CraftFilterSetting);
  GenerateCraftPanel(EnumFromName<ItemTypes>(stored).value_or(ItemTypes::All));
}

void CraftScreenController::OnDestroy() {
  GameSession& session = GameSession::Of(GetWorld());
  // Cleared only while it still points here: if another craft screen has registered itself before
  // this one is destroyed, its registration must survive. The panel handle below follows the same
  // rule.
  if (session.Craft == this) session.Craft = nullptr;
  ScreenHandles& handles = ScreenHandles::Of(session);
  if (handles.CraftInfoPanel == CraftInfoPanel) handles.CraftInfoPanel = nullptr;
}

void CraftScreenController::GenerateCraftPanel(ItemTypes typeFilter) {
  // Kept so that a later refresh lists the same kind of items.
  ShownFilter = typeFilter;
  BuildList(ListedItems(typeFilter), {});
}

// Replaces the whole list with the given items in the given order; the ids in fresh receive the
// highlight. Items whose slot cannot be made are skipped.
void CraftScreenController::BuildList(const std::vector<Item>& items, const std::set<int32_t>& fresh) {
  GameSession& session = GameSession::Of(GetWorld());
  engine::GameObject* content = CraftContent.Get();
  if (!content) return;
  ClearChildren(content);
  for (const Item& item : items) {
    engine::GameObject* slot = ItemSlot::GenerateItemSlot(session, "ItemSlotCraft", *content, item, nullptr,
                                                          std::nullopt, std::nullopt, std::nullopt);
    if (!slot) continue;
    ShowCraftability(session, *slot, item);
    if (fresh.contains(item.Id)) Highlight(*slot);
  }
}

void CraftScreenController::Highlight(engine::GameObject& slot) {
  engine::GameObject& glow = slot.GetWorld().CreateObject(NewRecipeMarkName, &slot);
  // Anchors from 0 to 1 with no extra size stretch the glow over the whole slot, whatever its
  // dimensions.
  glow.Rect.AnchorMin = {0, 0};
  glow.Rect.AnchorMax = {1, 1};
  glow.Rect.Size = {0, 0};
  auto& picture = glow.AddComponent<engine::Image>();
  picture.Colour = *engine::Color::Parse("#FFF6E080");
  // Lets a tap through to the slot underneath.
  picture.RaycastTarget = false;
  // The glow removes itself after this delay, so nothing has to keep track of it.
  glow.Destroy(NewRecipeSeconds);
}

// Compares the slots on show with the recipes now due. When ids and order match, the slots stay
// and only their fading and marks are redone; otherwise the list is rebuilt.
void CraftScreenController::RefreshCraftPanel() {
  GameSession& session = GameSession::Of(GetWorld());
  engine::GameObject* content = CraftContent.Get();
  if (!content) return;
  const std::vector<Item> listed = ListedItems(ShownFilter);
  std::vector<engine::GameObject*> slots;
  // Slots cleared earlier in the same frame are still children until it ends; being inactive, they
  // are left out here.
  for (engine::GameObject* child : content->Children())
    if (child->ActiveSelf()) slots.push_back(child);
  const auto shows = [&](size_t index) {
    const auto* slot = slots[index]->GetComponent<ItemSlot>();
    return slot && slot->Item && slot->Item->Id == listed[index].Id;
  };
  // The sizes are compared first, and the loop stops at the first difference, so shows never
  // indexes past the end of listed.
  bool same = slots.size() == listed.size();
  for (size_t index = 0; same && index < slots.size(); ++index) same = shows(index);
  if (!same) {
    // A tier reached lists new recipes: those shown keep their places and the new ones join at the end with a
    // short highlight, so nothing moves under the finger.
    std::vector<Item> ordered;
    // With A and C on show and A, B, C now listed, ordered becomes A, C, B and fresh holds B
    // alone. A recipe that is no longer listed drops out. The items are copied because BuildList
    // clears the slots they come from.
    for (engine::GameObject* shown : slots) {
      const auto* slot = shown->GetComponent<ItemSlot>();
      const bool kept = slot && slot->Item && std::any_of(listed.begin(), listed.end(), [&](const Item& item) {
        return item.Id == slot->Item->Id;
      });
      if (kept) ordered.push_back(*slot->Item);
    }
    std::set<int32_t> fresh;
    for (const Item& item : listed) {
      if (std::none_of(ordered.begin(), ordered.end(), [&](const Item& kept) { return kept.Id == item.Id; })) {
        fresh.insert(item.Id);
        ordered.push_back(item);
      }
    }
    BuildList(ordered, fresh);
    return;
  }
  // Reached only when both lists match, so one index serves the slot and its item.
  for (size_t index = 0; index < slots.size(); ++index) ShowCraftability(session, *slots[index], listed[index]);
}

std::vector<Item> CraftScreenController::ListedItems(ItemTypes typeFilter) const {
  GameSession& session = GameSession::Of(GetWorld());
  // A player of tier 2 in an item's specialization keeps its tier 1 and 2 recipes here and loses
  // tier 3.
  std::vector<Item> listed = ItemDatabase::GetCraftDatabase(session.Catalogue(), typeFilter);
  // Recipes above the player's tier stay hidden.
  std::erase_if(listed, [&session](const Item& item) { return PlayerTierFor(session, item) < item.Tier; });
  return listed;
}

// Marks a list slot as craftable or not, for new slots and again at each refresh, so it has to
// work in both directions.
void CraftScreenController::ShowCraftability(GameSession& session, engine::GameObject& slot, const Item& item) {
  // The list judges the plain recipe, without enchantment, even while the card shows an enchanted
  // one. Action points are not looked at here; only the card's button takes them into account.
  const Recipe recipe = CraftManager::GetResourcesForCraft(session, item, Elements::None, 0);
  const bool ready = recipe.IsFree() || CraftManager::HasResources(session, recipe);
  const float alpha = ready ? 1 : DimmedAlpha;
  // The picture and its tier background fade together.
  if (engine::Image* picture = SlotPicture(slot)) picture->Colour.A = alpha;
  if (auto* background = slot.GetComponent<engine::Image>()) background->Colour.A = alpha;
  // Fading alone is easy to miss: a recipe that can be crafted now also wears a mark in its corner.
  engine::GameObject* mark = slot.Find(ReadyMarkName);
  // The mark is created the first time the recipe is ready and from then on only shown or hidden,
  // so repeated refreshes do not pile up marks.
  if (!mark && ready) {
    mark = &slot.GetWorld().CreateObject(ReadyMarkName, &slot);
    // The mark covers 0.48 of the slot each way (0.42 + 0.06 and 1.06 - 0.58) and juts out by 0.06
    // at two edges.
    mark->Rect.AnchorMin = {-0.06f, 0.58f};
    mark->Rect.AnchorMax = {0.42f, 1.06f};
    mark->Rect.Size = {0, 0};
    auto& picture = mark->AddComponent<engine::Image>();
    picture.SetSpritePath("Sprites/UI/IconRipe");
    picture.RaycastTarget = false;
  }
  if (mark) mark->SetActive(ready);
}

// A slot that was never ready has no mark at all, which counts as not ready.
bool CraftScreenController::IsMarkedReady(const engine::GameObject& slot) {
  const engine::GameObject* mark = slot.Find(ReadyMarkName);
  return mark && mark->ActiveSelf();
}

// Draws the whole card for one item and enchantment. The toggles are set first because
// InformationLine reads them, DrawRecipe comes before the button because it fills LastDrawn, and
// the panel is shown last, once its content is complete.
void CraftScreenController::ShowCraftInfoPanel(const Item& item, Elements element, int32_t elementLevel) {
  const GlobalDatasComponent* globals = ScreenHandles::Of(GetWorld()).Globals.Get();
  if (engine::GameObject* infoPanel = globals ? globals->InfoPanel.Get() : nullptr)
    infoPanel->Rect.Position.Y = -InfoPanelRise;  // y grows downward: the info panel moves up

  const bool plain = element == Elements::None;
  // Set without notifying, so that drawing the card does not set off the handlers of a player's
  // own choice.
  if (WithoutEnchantToggle) WithoutEnchantToggle->SetIsOnWithoutNotify(plain);
  if (WithEnchantToggle) WithEnchantToggle->SetIsOnWithoutNotify(!plain);
  if (plain) {
    SetEnchantmentChoiceInteractable(false);
  } else {
    // The dropdowns show the enchantment drawn, also when it comes from a craft rather than from them.
    if (ElementDropdown) ElementDropdown->SetValueWithoutNotify(static_cast<int>(element) - 1);
    // The level is matched by the number written in the option, not by its position. When no
    // option carries it, the dropdown keeps its former value.
    if (ElementLevelDropdown)
      for (size_t i = 0; i < ElementLevelDropdown->Options().size(); ++i)
        if (LevelOfOption(*ElementLevelDropdown, static_cast<int>(i)) == elementLevel)
          ElementLevelDropdown->SetValueWithoutNotify(static_cast<int>(i));
  }

  DrawRecipe(item, element, elementLevel);
  if (EnchantmentPanel) EnchantmentPanel->SetActive(item.IsEnchantable);
  if (auto* line = globals ? ComponentOf<engine::Text>(globals->InfoText) : nullptr)
    line->SetText(InformationLine(item, element));
  // LastDrawn is read without a test: DrawRecipe has just set it, and does so even when the grid
  // is missing.
  DrawCraftButton(item, LastDrawn->CanCraft);
  if (CraftInfoPanel) CraftInfoPanel->SetActive(true);
}

// Redraws the last card, for instance to show new counts, and answers false when no card has been
// drawn yet. The item's description is opened first, as ShowCraftInfoPanel then sets the info
// panel's height and its text line.
bool CraftScreenController::ShowCardAgain() {
  GameSession& session = GameSession::Of(GetWorld());
  if (!LastDrawn) return false;
  const DrawnPanel card = *LastDrawn;  // drawing the card anew replaces LastDrawn
  InfoPanelRequest description;
  description.Item = card.Item;
  PanelManager::ShowInfoPanel(session, description);
  ShowCraftInfoPanel(card.Item, card.Element, card.ElementLevel);
  return true;
}

// Fills the grid with one slot for each resource and stores the same entries in LastDrawn.
// CanCraft starts as whether the recipe is complete, and a single short resource is enough to make
// it false.
void CraftScreenController::DrawRecipe(const Item& item, Elements element, int32_t elementLevel) {
  GameSession& session = GameSession::Of(GetWorld());
  engine::GameObject* grid = CraftInfoContentPanel.Get();
  ClearChildren(grid);
  const Recipe recipe = CraftManager::GetResourcesForCraft(session, item, element, elementLevel);
  DrawnPanel drawn{item, element, elementLevel, {}, recipe.IsComplete()};
  // No layout means no slots: the grid then shows its own text instead, at a fixed width.
  const std::optional<RecipeGrid> layout = RecipeGrid::For(recipe.EntryCount());
  if (auto* emptyText = grid ? grid->GetComponent<engine::Text>() : nullptr) emptyText->SetEnabled(!layout);
  if (auto* cells = grid ? grid->GetComponent<engine::GridLayout>() : nullptr; cells && layout) {
    cells->CellSize = {layout->CellSize, layout->CellSize};
    cells->CellsPerRow = layout->CellsPerRow;
    // The grid is as wide as its widest row, so the recipe sits centred in the panel.
    const auto columns = static_cast<float>(std::min<size_t>(recipe.EntryCount(), layout->CellsPerRow));
    // Both paddings, the cells, and one gap fewer than there are cells: three columns take three
    // cells and two gaps. With 4 cells to a row, 2 entries count as 2 columns and 6 entries as 4.
    grid->Rect.Size.X = cells->Padding.Left + cells->Padding.Right + columns * layout->CellSize +
                        (columns - 1) * cells->Spacing.X;
  } else if (grid) {
    grid->Rect.Size.X = EmptyRecipeTextWidth;
  }
  // Adds one resource line. The entry is recorded before the grid is tested, so LastDrawn and the
  // craft button stay right even when nothing can be drawn. Holding 3 of 5 needed gives "3/5" in
  // the short colour.
  const auto addSlot = [&](const std::optional<Item>& resource, const std::string& name, int32_t have, int32_t need) {
    const bool isShort = !resource || !Chest::HasItem(session, *resource, need);
    drawn.CanCraft = drawn.CanCraft && !isShort;
    drawn.Entries.push_back({name, have, need});
    if (!grid || !layout) return;
    engine::GameObject* slot = ItemSlot::GenerateItemSlot(
        session, layout->SlotTemplate, *grid, resource, nullptr, std::to_string(have) + "/" + std::to_string(need),
        std::nullopt, isShort ? std::optional<Color>(ShortColour) : std::nullopt);
    // "have/need" is longer than a chest count: it may run over the count strip's margins, never onto two lines.
    if (const auto* drawnSlot = slot ? slot->GetComponent<ItemSlot>() : nullptr)
      if (auto* count = ComponentOf<engine::Text>(drawnSlot->Text)) count->Wrap = false;
  };
  for (const RecipeEntry& entry : recipe.Entries) {
    // There is no chest entry for a resource never held, hence the 0.
    const ItemData* held = Chest::GetItemData(session, entry.Resource);
    addSlot(entry.Resource, entry.Resource.Name, held ? held->Nb : 0, entry.Count);
  }
  // These resources have a name but no item to look up in the chest, so they count as short with 0
  // held, and the recipe cannot be crafted.
  for (const MissingResource& missing : recipe.MissingResources) addSlot(std::nullopt, missing.Name, 0, missing.Count);
  // Replaced in one step at the end, so LastDrawn never holds a half-filled card.
  LastDrawn = std::move(drawn);
}

// Needs LastDrawn to describe the same card, as the enchantment to craft is taken from it.
// canCraft speaks of the resources alone; the action points are added below, for the look of the
// button only.
void CraftScreenController::DrawCraftButton(const Item& item, bool canCraft) {
  GameSession& session = GameSession::Of(GetWorld());
  engine::GameObject* button = CraftButton.Get();
  if (!button) return;
  const int32_t cost = CraftManager::GetActionPointCost(item);
  if (engine::GameObject* label = button->Find("Text"))
    if (auto* text = label->GetComponent<engine::Text>())
      text->SetText(Translation("CraftButton") + " " + std::to_string(cost));
  // Dimmed, yet still pressable: the press tells the player what is missing.
  const bool available = canCraft && session.Record().ActionPoints >= cost;
  // With a cost of 5 and 4 action points the button is faded even though every resource is there.
  if (auto* image = button->GetComponent<engine::Image>()) image->Colour.A = available ? 1 : UnavailableButtonAlpha;
  if (auto* press = button->GetComponent<engine::Button>()) {
    // The button outlives the cards, and each drawing adds a listener. Without this, one press
    // would also craft the items shown before.
    press->OnClick.RemoveAllListeners();
    const Elements element = LastDrawn->Element;
    const int32_t elementLevel = LastDrawn->ElementLevel;
    // Item, enchantment and canCraft are held by value, so the press crafts what this card showed
    // even after LastDrawn is replaced.
    press->OnClick.AddListener([&session, item, element, elementLevel, canCraft] {
      CraftManager::OnClickCraft(session, item, element, elementLevel, canCraft);
    });
  }
}

// Chooses the line by the enchant toggle, not by the element, so the toggle has to be set already.
// With it on, a tool gets its own bonus text and other items the bonus and malus of the element;
// with it off, only armour has a line.
std::string CraftScreenController::InformationLine(const Item& item, Elements element) const {
  if (WithEnchantToggle && WithEnchantToggle->IsOn()) {
    const std::string elementName(EnumName(element));
    if (item.Type == ItemTypes::Tool) return Translation(elementName + "ToolBonus");
    // The pair gives the malus element first and the bonus element second; swapping the names
    // would exchange them in the text.
    const auto [malus, bonus] = ItemDataPower::GetStronWeakElements(element);
    std::string line = engine::ReplaceAll(Translation("EnchantBonusMalus"), "{ELEMENT}", Translation(elementName));
    line = engine::ReplaceAll(line, "{BONUS}", Translation(EnumName(bonus)));
    return engine::ReplaceAll(line, "{MALUS}", Translation(EnumName(malus)));
  }
  if (ItemDatabase::IsArmor(item)) return Translation(std::string(EnumName(item.Subtype)) + "DefenseInfo");
  return "";
}

void CraftScreenController::EmptyInfoText() {
  const GlobalDatasComponent* globals = ScreenHandles::Of(GetWorld()).Globals.Get();
  if (auto* line = globals ? ComponentOf<engine::Text>(globals->InfoText) : nullptr) line->SetText("");
}

// Reads the enchantment from the dropdowns. A missing dropdown leaves the matching field at its
// default.
Enchantment CraftScreenController::ChosenEnchantment() const {
  Enchantment chosen;
  if (ElementDropdown) {
    // The dropdown has no entry for None, so option 0 is the element of value 1, the reverse of
    // the - 1 in ShowCraftInfoPanel: element 3 is shown as option 2 and read back as 3.
    const auto element = static_cast<Elements>(ElementDropdown->Value() + 1);
    // A value whose name does not lead back to an element is dropped, so chosen keeps its default.
    if (EnumFromName<Elements>(EnumName(element))) chosen.Element = element;
  }
  if (ElementLevelDropdown) chosen.Level = LevelOfOption(*ElementLevelDropdown, ElementLevelDropdown->Value());
  return chosen;
}

void CraftScreenController::SetEnchantmentChoiceInteractable(bool interactable) {
  if (ElementDropdown) ElementDropdown->Interactable = interactable;
  if (ElementLevelDropdown) ElementLevelDropdown->Interactable = interactable;
}

// Finds the slot on show for an item name, or nullptr. Inactive children are passed over: after a
// rebuild the old slot of the same item stays until the frame ends.
engine::GameObject* CraftScreenController::ListSlot(std::string_view itemName) const {
  if (!CraftContent) return nullptr;
  for (engine::GameObject* child : CraftContent->Children()) {
    const auto* slot = child->GetComponent<ItemSlot>();
    if (child->ActiveSelf() && slot && slot->Item && slot->Item->Name == itemName) return child;
  }
  return nullptr;
}

// Reads the fading back from the picture that ShowCraftability set; a slot without a picture
// counts as not dimmed.
bool CraftScreenController::IsDimmed(const engine::GameObject& slot) {
  const engine::Image* picture = SlotPicture(slot);
  return picture && picture->Colour.A < 1;
}

// An absent line reads as empty, just like one cleared by EmptyInfoText.
std::string CraftScreenController::InfoLine() const {
  const GlobalDatasComponent* globals = ScreenHandles::Of(GetWorld()).Globals.Get();
  const auto* line = globals ? ComponentOf<engine::Text>(globals->InfoText) : nullptr;
  return line ? line->Content() : std::string();
}

}  // namespace game
