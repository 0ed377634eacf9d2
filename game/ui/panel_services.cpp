/*
 * Turns each call into a fresh lookup from the stored session down to a live object, then hands
 * that object to the widget that draws it. The way down goes through the session's
 * GlobalDatasComponent or its running ChestPanel, and no object found is kept between calls, so
 * nothing here needs resetting when the world screen comes or goes. Panel and header calls go on
 * to PanelManager. Loot takes two steps: FirstFreeLootSlot names a place, then ShowLoot fills it
 * and starts the routine that hides it again.
 */
#include "game/ui/panel_services.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/ui/achievement_popup_queue.h"
#include "game/ui/chest_panel.h"
#include "game/ui/floating_text_queue.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_slot.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

GlobalDatasComponent* Globals(GameSession& session) { return ScreenHandles::Of(session).Globals.Get(); }

engine::GameObject* InMainInterface(GameSession& session, const char* path) {
  GlobalDatasComponent* globals = Globals(session);
  engine::GameObject* canvas = globals ? globals->UICanvas.Get() : nullptr;
  return canvas ? canvas->Find(path) : nullptr;
}

// The path starts at the object carrying the GlobalDatasComponent, whereas InMainInterface starts
// at the UICanvas; a path written for one does not fit the other.
engine::GameObject* OnGlobalObject(GameSession& session, const char* path) {
  GlobalDatasComponent* globals = Globals(session);
  return globals ? globals->Owner().Find(path) : nullptr;
}

// Hides a loot slot once its moment has passed; ends early when the slot goes away with its screen.
engine::Routine AddLoot(engine::Handle<engine::GameObject> slot, float delaySeconds) {
  // The handle is resolved only after the wait, because the slot may be destroyed meanwhile and a
  // raw pointer would then dangle.
  co_await engine::WaitForSeconds{delaySeconds};
  if (engine::GameObject* shown = slot.Get()) shown->SetActive(false);
}

engine::GameObject* LootSlot(GameSession& session, int32_t position) {
  ChestPanel* chest = ChestPanel::Running(session);
  engine::GameObject* strip = chest ? chest->Loots.Get() : nullptr;
  // The negative test must come before the cast below, which would turn -1 into a huge index.
  if (!strip || position < 0) return nullptr;
  return strip->Child(static_cast<size_t>(position));
}

}  // namespace

engine::GameObject* PanelServices::CanvasObject(GameSession& session, Canvas canvas) {
  GlobalDatasComponent* globals = Globals(session);
  if (!globals) return nullptr;
  switch (canvas) {
    case Canvas::InfoPanelCanvas: return globals->InfoPanelCanvas.Get();
    case Canvas::ChestCanvas: {
      // This canvas belongs to the ChestPanel, so the result is null while no chest panel runs,
      // even when the globals exist.
      ChestPanel* chest = ChestPanel::Running(session);
      return chest ? chest->Canvas.Get() : nullptr;
    }
    case Canvas::AchievementsCanvas: return globals->AchievementsCanvas.Get();
  }
  return nullptr;
}

void PanelServices::ShowInfoPanel(const InfoPanelRequest& request) { PanelManager::ShowInfoPanel(Session, request); }

void PanelServices::DisplayHeader() { PanelManager::DisplayHeader(Session); }

void PanelServices::GenerateAndOrDisplayChestPanel(ItemTypes typeFilter, bool hideFilter) {
  PanelManager::GenerateAndOrDisplayChestPanel(Session, typeFilter, hideFilter);
}

void PanelServices::RefreshChestPanel() { PanelManager::RefreshChestPanel(Session); }

// Session is a reference member, so this const method can still pass it on as non-const.
bool PanelServices::IsCanvasEnabled(Canvas canvas) const {
  return PanelManager::IsCanvasEnabled(CanvasObject(Session, canvas));
}

void PanelServices::HideCanvasHelper(Canvas canvas) {
  PanelManager::HideCanvasHelper(Session, CanvasObject(Session, canvas));
}

void PanelServices::AddEmptyChestSlot() {
  if (ChestPanel* chest = ChestPanel::Running(Session)) chest->AddEmptyPlace();
}

std::optional<int32_t> PanelServices::FirstFreeLootSlot() const {
  ChestPanel* chest = ChestPanel::Running(Session);
  engine::GameObject* strip = chest ? chest->Loots.Get() : nullptr;
  if (!strip) return std::nullopt;
  // The search starts at 1, so child 0 is never offered. A place is free when its own active flag
  // is off, which is how AddLoot gives it back: with 1 active and 2 inactive the answer is 2, and
  // with all of them active it is nullopt.
  for (size_t position = 1; position < strip->ChildCount(); ++position)
    if (!strip->Child(position)->ActiveSelf()) return static_cast<int32_t>(position);
  return std::nullopt;
}

void PanelServices::ShowLoot(int32_t position, const ItemData& entry, const std::string& text,
                             std::optional<Color> colour, float hideAfterSeconds) {
  engine::GameObject* slot = LootSlot(Session, position);
  if (!slot) return;
  // The strip only flashes the goods: its slots keep a copy, never the chest entry itself.
  const ItemData shown = entry;
  ItemSlot::UpdateItemSlot(Session, *slot, shown.Item, &shown, text, std::nullopt, colour);
  ItemSlot::AddCaption(*slot, "", shown.Item, ItemSlot::CaptionGround::Map);
  // The routine runs on the globals component rather than on the slot it hides, and gets a handle
  // so that it can tell whether the slot still exists.
  Globals(Session)->StartRoutine(AddLoot(slot->Self(), hideAfterSeconds));
}

void PanelServices::ShowFloatingText(const std::string& text) { FloatingTextQueue::Show(Session, text); }

void PanelServices::ShowAchievementPopup(const std::string& text, float hideAfterSeconds) {
  if (engine::GameObject* popup = OnGlobalObject(Session, AchievementPopupPath))
    AchievementPopupQueue::Show(*popup, text, hideAfterSeconds);
}

void PanelServices::SetOpenAchievementsButtonShown(bool shown) {
  if (engine::GameObject* button = InMainInterface(Session, OpenAchievementsButtonPath)) button->SetActive(shown);
}

}  // namespace game
