/*
 * Shows one farm plot and asks for its ripening. Bind sets which plot is shown and picks the lock
 * or the picture, Update asks FarmManager to ripen a growing crop and refreshes the time, and
 * LateUpdate places the object over its map cell. The plot's state is read from the record each
 * time: an item with a positive StartTimestamp is growing, and one with 0 is ripe.
 */
#include "game/ui/world/farm_slot.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/records/player.h"
#include "game/ui/progress_bar.h"
#include "game/ui/screen_handles.h"
#include "game/ui/world/the_camera.h"
#include "game/world/farm_manager.h"
#include "game/world/world_manager.h"

namespace game {

namespace {

// Gives null for no index and for one past the end, so both look locked. The pointer leads into
// the record's vector, so it is looked up again in each method rather than kept.
const game::FarmData* FarmAt(GameSession& session, std::optional<size_t> index) {
  const std::vector<game::FarmData>& farms = session.Record().FarmDatas;
  return index && *index < farms.size() ? &farms[*index] : nullptr;
}

constexpr float BarHeight = 9;             // under the time, within the plot's small caption
constexpr float WaitingLockAlpha = 0.45f;  // a plot that waits for the one before it to be bought

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* found = object.Get()) found->SetActive(shown);
}

}  // namespace

void FarmSlot::Bind(std::optional<size_t> farmIndex, int32_t cityId, int32_t placeInCity) {
  GameSession& session = GameSession::Of(GetWorld());
  FarmData = farmIndex;
  CityId = cityId;
  PlaceInCity = placeInCity;
  // A refusal lasts for one binding, so a plot bound anew may ask again.
  RipeningRefused = false;
  const game::FarmData* farm = FarmAt(session, FarmData);
  SetShown(LockedSprite, farm == nullptr);
  // A bought plot or the next one to buy gets full alpha. A later plot's lock is drawn at 0.45.
  if (engine::GameObject* lock = LockedSprite.Get())
    if (auto* picture = lock->GetComponent<engine::Image>())
      picture->Colour.A = farm || FarmManager::IsNextPlot(session, cityId, placeInCity) ? 1.0f : WaitingLockAlpha;
  if (farm && farm->Item) {
    DisplayItemSprite();
  } else {
    SetShown(ItemSprite, false);
  }
  RefreshTime();
}

void FarmSlot::DisplayItemSprite() {
  GameSession& session = GameSession::Of(GetWorld());
  const game::FarmData* farm = FarmAt(session, FarmData);
  engine::GameObject* picture = ItemSprite.Get();
  if (!farm || !farm->Item || !picture) return;
  std::optional<engine::Sprite> sprite;
  // A growing plot holds a seed, so its crop is looked up to get the farm picture. If the
  // catalogue has no crop for it, the seed's own picture is shown instead.
  if (farm->StartTimestamp > 0) {
    const std::optional<Item> crop = ItemDatabase::GetBaseItemIdFromSeed(session.Catalogue(), *farm->Item);
    sprite = ItemDatabase::GetSprite(crop ? *crop : *farm->Item, crop.has_value());
  } else {
    sprite = ItemDatabase::GetSprite(*farm->Item, false);
  }
  if (auto* image = picture->GetComponent<engine::Image>()) image->SetSprite(sprite);
  picture->SetActive(true);
}

void FarmSlot::OnClickEvent() { FarmManager::OnClickEvent(GameSession::Of(GetWorld()), FarmData, CityId, PlaceInCity); }

void FarmSlot::Update() {
  GameSession& session = GameSession::Of(GetWorld());
  const game::FarmData* farm = FarmAt(session, FarmData);
  if (farm && farm->Item && farm->StartTimestamp > 0 && !RipeningRefused && FarmData) {
    // A ripening rebinds every plot, this one included.
    if (!FarmManager::Ripen(session, *FarmData) && FarmManager::RemainingSeconds(*farm) <= 0) RipeningRefused = true;
  }
  RefreshTime();
}

void FarmSlot::RefreshTime() {
  GameSession& session = GameSession::Of(GetWorld());
  const game::FarmData* farm = FarmAt(session, FarmData);
  const bool growing = farm && farm->Item && farm->StartTimestamp > 0;
  SetShown(RipeMark, farm && farm->Item && farm->StartTimestamp == 0);
  SetShown(TimeText, growing);
  if (!growing) return;
  engine::GameObject* backing = TimeText.Get();
  engine::GameObject* text = backing ? backing->Find("Text") : nullptr;
  // Time already past its end counts as 0, so the label and bar never get a negative rest.
  const int32_t left = std::max(0, FarmManager::RemainingSeconds(*farm));
  if (auto* label = text ? text->GetComponent<engine::Text>() : nullptr) label->SetText(Utils::GetShortTimeFromSeconds(left));
  if (backing)
    ProgressBar::On(*backing, BarHeight).Show(ProgressBar::Done(FarmManager::GetGrowSeconds(session, *farm), left));
}

void FarmSlot::LateUpdate() {
  GameSession& session = GameSession::Of(GetWorld());
  // The plot stands on its map cell, so it follows the camera and its zoom.
  const TheCamera* camera = ScreenHandles::Of(session).Camera.Get();
  if (!camera) return;
  const engine::WorldPoint centre = WorldManager::CellCentre(session, Cell(CellX, CellY));
  const engine::ScreenPoint at = camera->Camera.WorldToScreen(centre);
  const float side = WorldManager::CellSize(session) * camera->Camera.PixelsPerWorldUnit();
  engine::RectTransform& rect = Owner().Rect;
  // Anchors at the parent's zero corner and a centred pivot make Position the plot's centre in
  // screen coordinates.
  rect.AnchorMin = rect.AnchorMax = {0, 0};
  rect.Pivot = {0.5f, 0.5f};
  rect.Position = {at.X, at.Y};
  rect.Size = {side, side};
}

}  // namespace game
