#include "game/ui/panel_manager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "engine/platform/text_scale.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/crafting/craft_screen.h"
#include "game/progression/chest.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"
#include "game/ui/chest_panel.h"
#include "game/ui/dropdown_manager.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/header.h"
#include "game/ui/held_entry.h"
#include "game/ui/item_description.h"
#include "game/ui/item_slot.h"
#include "game/ui/scene_object.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

GlobalDatasComponent* Globals(GameSession& session) { return ScreenHandles::Of(session).Globals.Get(); }

// Replaces whatever a button ran before with action.
void AttachOnly(const engine::Handle<engine::GameObject>& object, std::function<void()> action) {
  if (engine::GameObject* target = object.Get())
    if (auto* button = target->GetComponent<engine::Button>()) {
      button->OnClick.RemoveAllListeners();
      button->OnClick.AddListener(std::move(action));
    }
}

// The info panel's slot shows how many units one craft makes, on the craft screen while the chest is closed.
std::optional<std::string> InfoSlotCount(GameSession& session, const Item& item, const GlobalDatasComponent& globals) {
  const ChestPanel* chest = ChestPanel::Running(session);
  if (item.NbCrafts >= 2 && globals.GetWorld().ActiveSceneName() == "Craft" &&
      !PanelManager::IsCanvasEnabled(chest ? chest->Canvas.Get() : nullptr))
    return std::to_string(item.NbCrafts);
  return std::nullopt;
}

void ShowSellButton(GameSession& session, GlobalDatasComponent& globals, ItemData& entry) {
  SetShown(globals.SellButton, true);
  const HeldEntry held(session, &entry);
  AttachOnly(globals.SellButton, [&session, held] {
    ItemData* still = held.Get();
    if (!still) return;
    const std::optional<std::string> question = Chest::SaleQuestion(*still);
    if (!question) return Chest::SellItem(session, still);
    InfoPanelRequest confirm = InfoPanelRequest::Message(*question);
    confirm.ButtonAction = [&session, held] {
      if (ItemData* confirmed = held.Get()) Chest::SellItem(session, confirmed);
    };
    confirm.ButtonText = Translation("Sell");
    PanelManager::ShowInfoPanel(session, confirm);
  });
  SetText(globals.SellButtonText, Translation("Sell") + "\n (" + CrownsText(Chest::GetSellPrice(entry)) + ")");
}

// How tall text's content lays out at the player's text size in a box of width: its lines, each wrapped at an
// average glyph of bold body text (a little wider than most, so the box rather keeps room than lets text out).
float ContentHeight(const engine::Text& text, float width) {
  constexpr float GlyphWidth = 0.62f;
  constexpr float LineHeight = 1.17f;
  const float size = static_cast<float>(text.FontSize) * engine::TextScale::Factor();
  const float perLine = std::max(1.0f, std::floor(width / (GlyphWidth * size)));
  float lines = 0;
  std::istringstream paragraphs(text.PlainText());
  for (std::string line; std::getline(paragraphs, line);) {
    const auto glyphs = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    lines += std::max(1.0f, std::ceil(static_cast<float>(glyphs) / perLine));
  }
  return lines * LineHeight * size;
}

// A message alone takes a small card (with the action button's band when it has one), a message with a detail
// the card of both, an item the card of its whole description and the buttons' band; y grows downward from the
// card's top. The smaller text holds an item's notes under its details, or a message's detail under the message.
void FitInfoCard(const GlobalDatasComponent& globals, bool withItem, bool withDetail, bool withButton) {
  constexpr float Margin = 24;
  constexpr float NotesGap = 16;
  constexpr float MessageHeight = 120;  // a message alone is at least this tall: a short one sits in a small card
  engine::GameObject* card = globals.InfoPanel.Get();
  engine::GameObject* notes = globals.InfoText.Get();
  const engine::GameObject* details = globals.ItemInfoText.Get();
  engine::GameObject* message = globals.FullText.Get();
  const engine::GameObject* button = globals.ActionButton.Get();
  if (!card || !notes || !details || !message || !button) return;
  if (const auto* text = message->GetComponent<engine::Text>()) {
    const float content = ContentHeight(*text, card->Rect.Size.X + message->Rect.Size.X);
    message->Rect.Size.Y = withDetail ? content : std::max(MessageHeight, content);
  }
  const engine::GameObject* above = withItem ? details : message;
  notes->Rect.Position.Y = above->Rect.Position.Y + above->Rect.Size.Y + NotesGap;
  const engine::GameObject* lowest = withItem || withDetail ? notes : message;
  float height = lowest->Rect.Position.Y + lowest->Rect.Size.Y + Margin;
  if (withItem || withButton) height += button->Rect.Size.Y - button->Rect.Position.Y;
  card->Rect.Size.Y = height;
}

// A card's one button sits in its middle; with two, the sell button takes the left and the action the right.
void PlaceCardButtons(const GlobalDatasComponent& globals) {
  constexpr float SideMargin = 40;
  engine::GameObject* action = globals.ActionButton.Get();
  engine::GameObject* sell = globals.SellButton.Get();
  if (!action || !sell) return;
  const bool both = action->ActiveSelf() && sell->ActiveSelf();
  const auto place = [both](engine::GameObject& button, float side, float margin) {
    const float x = both ? side : 0.5f;
    button.Rect.AnchorMin.X = button.Rect.AnchorMax.X = button.Rect.Pivot.X = x;
    button.Rect.Position.X = both ? margin : 0;
  };
  place(*sell, 0, SideMargin);
  place(*action, 1, -SideMargin);
}

// Without the filter the grid rises into its place, so no empty band opens under the title; its bottom stays.
void PlaceChestGrid(const ChestPanel& chest, bool filterShown) {
  constexpr float Gap = 12;
  const engine::GameObject* filter = chest.Dropdown.Get();
  const engine::GameObject* content = chest.Content.Get();
  engine::GameObject* grid = content ? content->Parent() : nullptr;
  if (!filter || !grid) return;
  const float bottom = grid->Rect.Position.Y + grid->Rect.Size.Y;
  grid->Rect.Position.Y = filterShown ? filter->Rect.Position.Y + filter->Rect.Size.Y + Gap : filter->Rect.Position.Y;
  grid->Rect.Size.Y = bottom - grid->Rect.Position.Y;
}

// The seeds that grow in the city the token stands in come first, the others after them, each in the chest's
// order: those are the ones a plot here takes.
std::vector<ItemData*> SeedsOfTheCityFirst(GameSession& session, std::vector<ItemData*> entries) {
  const std::optional<City>& city = session.Record().CurrentCity;
  if (!city) return entries;
  std::stable_partition(entries.begin(), entries.end(), [&](const ItemData* entry) {
    return entry->Item.Type != ItemTypes::Seed || EnumName(entry->Item.Subtype) == EnumName(city->Element);
  });
  return entries;
}

// The craft screen's recipe card (its canvas sorts at 31) lies over an item's description, so the two read as one
// card; a message ("Crafted!", "not enough resources") goes over every screen's own card instead, and its veil
// takes the taps on everything under it. Both stay under the connection notice (40).
void SortInfoCanvas(engine::GameObject* canvasObject, bool message) {
  constexpr int DescriptionSortOrder = 30;  // as the world screen places the info panel's canvas
  constexpr int MessageSortOrder = 35;
  if (auto* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr)
    canvas->SortOrder = message ? MessageSortOrder : DescriptionSortOrder;
}

engine::Text* ChestTitle(const ChestPanel& chest) {
  engine::GameObject* canvas = chest.Canvas.Get();
  engine::GameObject* title = canvas ? canvas->Find("ChestPanel/Title/Text") : nullptr;
  return title ? title->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

engine::GameObject* PanelManager::Named(const std::string& path) const {
  engine::GameObject* found = GetWorld().Find(path, true);
  if (!found) engine::ErrorLog::Write("PanelManager: no object at " + path + " to hide");
  return found;
}

void PanelManager::ShowInfoPanel(GameSession& session, const InfoPanelRequest& request) {
  GlobalDatasComponent* globals = Globals(session);
  if (!globals) return;
  if (engine::GameObject* panel = globals->InfoPanel.Get()) panel->Rect.Position.Y = 0;
  ScreenHandles::Of(session).InfoShowsMessage = !request.Item;
  SetShown(globals->SellButton, false);
  SetText(globals->InfoText, "");
  SetText(globals->ItemInfoText, "");
  SetText(globals->FullText, request.Text.value_or(""));
  const bool withDetail = request.Detail && !request.Item;
  if (withDetail) SetText(globals->InfoText, *request.Detail);

  if (request.Item) {
    const Item& item = *request.Item;
    if (request.ItemData && Chest::Holds(session, request.ItemData))
      ShowSellButton(session, *globals, *request.ItemData);
    if (engine::GameObject* slot = globals->ItemSlot.Get())
      ItemSlot::UpdateItemSlot(session, *slot, item, request.ItemData, InfoSlotCount(session, item, *globals), std::nullopt,
                               Utils::GetItemEnchantColor(request.ItemData));
    const ItemDescription said = ItemDescription::Describe(session, item, request.ItemData);
    SetText(globals->ItemInfoText, said.Details);
    SetText(globals->InfoText, said.Info);
  } else {
    SetShown(globals->ItemSlot, false);
  }

  if (request.ButtonAction) {
    AttachOnly(globals->ActionButton, request.ButtonAction);
    SetText(globals->ActionButtonText, request.ButtonText);
    SetShown(globals->ActionButtonImage, request.WithActionPoint);
  }
  SetShown(globals->ActionButton, static_cast<bool>(request.ButtonAction));
  PlaceCardButtons(*globals);
  FitInfoCard(*globals, request.Item.has_value(), withDetail, static_cast<bool>(request.ButtonAction));
  SortInfoCanvas(globals->InfoPanelCanvas.Get(), ScreenHandles::Of(session).InfoShowsMessage);
  SetCanvasEnabled(globals->InfoPanelCanvas.Get(), true);
}

void PanelManager::GenerateAndOrDisplayChestPanel(GameSession& session, ItemTypes typeFilter, bool hideFilter) {
  ChestPanel* chest = ChestPanel::Running(session);
  if (!chest) return;
  ScreenHandles& handles = ScreenHandles::Of(session);
  handles.ChestFilter = typeFilter;
  handles.ChestFilterHidden = hideFilter;
  SetShown(chest->Dropdown, !hideFilter);
  PlaceChestGrid(*chest, !hideFilter);
  const Player& player = session.Record();
  if (engine::Text* title = ChestTitle(*chest))
    title->SetText(Translation("Chest") + " " + std::to_string(player.ChestItems.size()) + "/" +
                   std::to_string(player.NbChestSlotsUnlocked));

  const std::vector<ItemData*> shown = SeedsOfTheCityFirst(session, Chest::GetChestItems(session, typeFilter));
  if (engine::GameObject* content = chest->Content.Get()) {
    size_t index = 0;
    for (engine::GameObject* place : content->Children()) {
      const auto* slot = place->GetComponent<ItemSlot>();
      if (!slot) continue;
      if (index < shown.size()) {
        const ItemData& entry = *shown[index];
        ItemSlot::UpdateItemSlot(session, *place, entry.Item, &entry, Utils::GetItemCountText(entry), std::nullopt,
                                 Utils::GetItemEnchantColor(&entry));
      } else if (slot->IsEmpty()) {
        break;  // every later place is empty too
      } else {
        ItemSlot::Empty(*place);
      }
      ++index;
    }
  }
  SetCanvasEnabled(chest->Canvas.Get(), true);
}

void PanelManager::RefreshChestPanel(GameSession& session) {
  const ScreenHandles& handles = ScreenHandles::Of(session);
  GenerateAndOrDisplayChestPanel(session, handles.ChestFilter, handles.ChestFilterHidden);
}

void PanelManager::Start() { RefreshChestFilters(GameSession::Of(GetWorld())); }

void PanelManager::RefreshChestFilters(GameSession& session) {
  ChestPanel* chest = ChestPanel::Running(session);
  engine::GameObject* filter = chest ? chest->Dropdown.Get() : nullptr;
  auto* dropdown = filter ? filter->GetComponent<engine::Dropdown>() : nullptr;
  if (!dropdown) return;
  // Clearing the options resets the choice: the filter chosen stays chosen in the new language.
  const int chosen = dropdown->Value();
  dropdown->ClearOptions();
  dropdown->SetOptions(DropdownManager::ItemTypeOptions());
  dropdown->SetValueWithoutNotify(chosen);
}

void PanelManager::CloseChestPanelHelper(GameSession& session) {
  session.Record().FarmSlotToPlant.reset();
  if (ChestPanel* chest = ChestPanel::Running(session)) SetCanvasEnabled(chest->Canvas.Get(), false);
}

void PanelManager::ShowCityPanel(GameSession& session, const City& city) {
  engine::GameObject* panel = ScreenHandles::Of(session).CityPanel.Get();
  if (!panel) return;
  if (engine::GameObject* text = panel->Find("Text"))
    if (auto* label = text->GetComponent<engine::Text>())
      label->SetText(Translation(std::string(EnumName(city.Element)) + "City"));
  panel->SetActive(true);
}

void PanelManager::DisplayHeader(GameSession& session) {
  if (Header* header = Header::Running(session)) header->Display();
}

void PanelManager::SetCanvasEnabled(engine::GameObject* canvas, bool enabled) {
  if (!canvas) return;
  if (auto* found = canvas->GetComponent<engine::Canvas>()) found->SetEnabled(enabled);
}

bool PanelManager::IsCanvasEnabled(const engine::GameObject* canvas) {
  const auto* found = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr;
  return found && found->Enabled();
}

void PanelManager::HideCanvasHelper(GameSession& session, engine::GameObject* canvas) {
  if (!canvas) return;
  SetCanvasEnabled(canvas, false);
  if (canvas->Name() == "InfoPanelCanvas") ClosePanelHelper(ScreenHandles::Of(session).CraftInfoPanel.Get());
}

bool PanelManager::ReturnToRecipeCard(GameSession& session) {
  // A message ("Crafted!", "not enough resources") lies over the recipe's card: closing it brings back the
  // recipe as it was, so the player can craft again without choosing it anew.
  const ScreenHandles& handles = ScreenHandles::Of(session);
  const engine::GameObject* recipe = handles.CraftInfoPanel.Get();
  CraftScreen* screen = session.Craft;
  return handles.InfoShowsMessage && recipe && recipe->ActiveInHierarchy() && screen && screen->ShowCardAgain();
}

void PanelManager::HideInfoPanel(GameSession& session) {
  if (GlobalDatasComponent* globals = Globals(session)) HideCanvasHelper(session, globals->InfoPanelCanvas.Get());
}

void PanelManager::ClosePanelHelper(engine::GameObject* panel) {
  if (panel) panel->SetActive(false);
}

void PanelManager::ClosePanel(std::string path) { ClosePanelHelper(Named(path)); }

void PanelManager::HideCanvas(std::string path) {
  GameSession& session = GameSession::Of(GetWorld());
  engine::GameObject* canvas = Named(path);
  if (canvas && canvas->Name() == "InfoPanelCanvas" && ReturnToRecipeCard(session)) return;
  HideCanvasHelper(session, canvas);
}

void PanelManager::CloseChestPanel() { CloseChestPanelHelper(GameSession::Of(GetWorld())); }

void PanelManager::ShowChestPanel() {
  GameSession& session = GameSession::Of(GetWorld());
  ChestPanel* chest = ChestPanel::Running(session);
  if (!chest) return;
  if (IsCanvasEnabled(chest->Canvas.Get())) {
    CloseChestPanelHelper(session);
    return;
  }
  session.Record().FarmSlotToPlant.reset();
  // A setting written by another version of the game may name no kind: show every kind then.
  GenerateAndOrDisplayChestPanel(session, DropdownManager::StoredFilter(ChestFilterSetting), false);
}

}  // namespace game
