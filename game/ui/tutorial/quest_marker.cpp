#include "game/ui/tutorial/quest_marker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/runner/app.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/rect_geometry.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_slot.h"
#include "game/ui/screen_handles.h"
#include "game/ui/tutorial/craft_quest_slot.h"
#include "game/ui/tutorial/quest_targets.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/world/farm_slot.h"
#include "game/ui/world/the_camera.h"
#include "game/ui/world/world_screen.h"
#include "game/world/world_manager.h"

namespace game {

namespace {

// The map's band of the screen, between the header and the menu bar, where an off-screen cell's pointer waits.
constexpr float MapTop = 110, MapBottom = 1150, EdgeMargin = 56;
constexpr float Gap = 6;  // between the pointer's tip and what it points at

// Where the pointer goes: its tip and the way it points (a unit vector, down the screen by default).
struct Placement {
  std::string Target;
  engine::Vector2 Tip;
  engine::Vector2 Direction{0, 1};
};

bool Reaches(const engine::GameObject& object, engine::Vector2 point) {
  engine::App* app = engine::App::Current();
  if (!app) return false;
  for (const engine::GameObject* hit = app->Interface().PressTargetAt(point); hit; hit = hit->Parent())
    if (hit == &object) return true;
  return false;
}

bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object; object = object->Parent())
    if (object == &ancestor) return true;
  return false;
}

// Whether the pointer, its tip at tip and pointing along direction, would cover nothing to tap but object (the
// sell button beside a card's action, the enchantment's dropdowns beside the craft button, the chest's filter
// under its close button); with no object, nothing to tap at all (a map cell is no object).
bool SpotIsFree(const engine::GameObject* object, engine::Vector2 tip, engine::Vector2 direction) {
  engine::App* app = engine::App::Current();
  if (!app) return false;
  const float size = QuestMarker::PointerSize;
  const engine::Vector2 across{-direction.Y, direction.X};
  std::vector<engine::Vector2> points;
  for (float back : {0.1f, 0.5f, 0.9f})
    for (float side : {-0.4f, 0.0f, 0.4f})
      points.push_back({tip.X - direction.X * back * size + across.X * side * size,
                        tip.Y - direction.Y * back * size + across.Y * side * size});
  for (const engine::GameObject* target : app->Interface().PressTargetsAt(points))
    if (target && !(object && IsWithin(target, *object)) && target->GetComponent<engine::Selectable>()) return false;
  return true;
}

// Beside a wide button, pointing at it from the left, so it covers no text above it (a card's description),
// when nothing else to tap lies there, else under it; else above the element, pointing down; below it,
// pointing up, when there is no room above (the header's buttons).
Placement OnElement(const engine::GameObject& object, std::string target) {
  const engine::ScreenRect box = engine::RectGeometry::Bounds(object);
  const float middle = box.X + box.Width / 2;
  const engine::Vector2 left{box.X - Gap, box.Y + box.Height / 2};
  const engine::Vector2 below{middle, box.Y + box.Height + Gap};
  if (box.Width >= 2 * QuestMarker::PointerSize) {
    if (box.X - Gap - QuestMarker::PointerSize >= 0 && SpotIsFree(&object, left, {1, 0}))
      return {std::move(target), left, {1, 0}};
    // No room at its left (the city card's buttons): under it rather than over the card's title.
    if (below.Y + QuestMarker::PointerSize <= engine::ScreenHeight && SpotIsFree(&object, below, {0, -1}))
      return {std::move(target), below, {0, -1}};
  }
  if (box.Y - Gap - QuestMarker::PointerSize < 0)
    return {std::move(target), {middle, box.Y + box.Height + Gap}, {0, -1}};
  return {std::move(target), {middle, box.Y - Gap}, {0, 1}};
}

std::optional<Placement> Element(const engine::World& world, std::string_view path) {
  const engine::GameObject* object = world.Find(std::string(path), true);
  if (!object || !object->ActiveInHierarchy() || !Reaches(*object, engine::RectGeometry::Center(*object)))
    return std::nullopt;
  return OnElement(*object, std::string(path));
}

// Slots stand in a grid with little room between them: above a slot the pointer would cover the slot over it
// and read as pointing there, so its tip comes down to the slot's own middle.
Placement OnSlot(const engine::GameObject& slot, std::string_view container) {
  const engine::ScreenRect box = engine::RectGeometry::Bounds(slot);
  return Placement{std::string(container) + "/" + slot.Name(), {box.X + box.Width / 2, box.Y + box.Height / 2}};
}

bool SlotReachable(const engine::GameObject& slot) { return Reaches(slot, engine::RectGeometry::Center(slot)); }

std::optional<Placement> SlotOf(const engine::World& world, const QuestTarget& target) {
  const engine::GameObject* container = world.Find(std::string(target.Path), true);
  if (!container || !container->ActiveInHierarchy()) return std::nullopt;
  for (size_t i = 0; i < container->ChildCount(); ++i) {
    const engine::GameObject& slot = *container->Child(i);
    const ItemSlot* shown = slot.GetComponent<ItemSlot>();
    if (!slot.ActiveInHierarchy() || !shown || !shown->Item) continue;
    if (!QuestTargets::NameMatches(shown->Item->Name, target.Item)) continue;
    if (SlotReachable(slot)) return OnSlot(slot, target.Path);
  }
  return std::nullopt;
}

std::optional<Placement> CraftSlotOf(GameSession& session, const engine::World& world, const QuestTarget& target) {
  const engine::GameObject* list = world.Find(std::string(target.Path), true);
  if (!list || !list->ActiveInHierarchy()) return std::nullopt;
  const engine::GameObject* slot = CraftQuestSlot::Find(session, *list, target.Item, SlotReachable);
  if (!slot) return std::nullopt;
  return OnSlot(*slot, target.Path);
}

std::optional<Cell> Nearest(GameSession& session, const std::vector<Cell>& cells) {
  const Player& player = session.Record();
  std::optional<Cell> best;
  auto distance = [&](Cell cell) { return std::abs(cell.x - player.WorldX) + std::abs(cell.y - player.WorldY); };
  for (Cell cell : cells)
    if (!best || distance(cell) < distance(*best)) best = cell;
  return best;
}

// Whether a tap at point reaches the map or what lies on it (a farm plot, the city's card), not a panel over it:
// the book and the shared panels cover the whole map, though their cards may not reach every point.
bool MapReachable(GameSession& session, engine::Vector2 point) {
  const TutorialManager* book = ScreenHandles::Of(session).Tutorial.Get();
  if (book && book->IsBookOpen()) return false;
  const GameServices& services = session.Services();
  for (GameServices::Canvas panel : {GameServices::Canvas::InfoPanelCanvas, GameServices::Canvas::ChestCanvas,
                                     GameServices::Canvas::AchievementsCanvas})
    if (services.IsCanvasEnabled(panel)) return false;
  engine::App* app = engine::App::Current();
  const engine::GameObject* hit = app ? app->Interface().PressTargetAt(point) : nullptr;
  while (hit && hit->Parent()) hit = hit->Parent();
  return !hit || hit->Name() == "WorldCanvas";
}

// Whether a farm plot stands on the map cell: a city's plots lie in the row above it.
bool PlotOn(const engine::World& world, Cell cell) {
  for (const engine::GameObject* plot : world.FindAllWithTag(FarmSlot::Tag))
    if (const FarmSlot* slot = plot->GetComponent<FarmSlot>(); slot && slot->CellX == cell.x && slot->CellY == cell.y)
      return true;
  return false;
}

engine::Vector2 Toward(engine::Vector2 from, engine::Vector2 to) {
  const float dx = to.X - from.X, dy = to.Y - from.Y, length = std::hypot(dx, dy);
  return {dx / length, dy / length};
}

// The pointer at the map's edge, its tip at edge and turned toward the cell's middle. Where it would cover
// something else to tap (another city's plots, the city card, a harvest button), it slides along the edge it
// stands on (along both at a corner) to the nearest place where it covers nothing; it stays at edge when the
// whole edge is taken.
Placement AtEdge(GameSession& session, std::string name, engine::Vector2 edge, engine::Vector2 middle,
                 bool alongX, bool alongY, float screenWidth) {
  constexpr float Step = QuestMarker::PointerSize / 4;
  const float lowestX = EdgeMargin, highestX = screenWidth - EdgeMargin;
  const float lowestY = MapTop + EdgeMargin, highestY = MapBottom - EdgeMargin;
  const float reach = std::max(highestX - lowestX, highestY - lowestY);
  const auto freeAt = [&](engine::Vector2 tip) {
    return tip.X >= lowestX && tip.X <= highestX && tip.Y >= lowestY && tip.Y <= highestY &&
           MapReachable(session, tip) && SpotIsFree(nullptr, tip, Toward(tip, middle));
  };
  for (float offset = 0; offset <= reach; offset += Step)
    for (const float shift : {offset, -offset}) {
      const engine::Vector2 slid[] = {{edge.X + shift, edge.Y}, {edge.X, edge.Y + shift}};
      const bool along[] = {alongX, alongY};
      for (int axis = 0; axis < 2; ++axis)
        if (along[axis] && freeAt(slid[axis])) return Placement{name, slid[axis], Toward(slid[axis], middle)};
    }
  return Placement{std::move(name), edge, Toward(edge, middle)};
}

// A map cell: the pointer over it, or beside it (left, else right) when a farm plot stands over it (a pointer
// there would read as pointing at the plot); at the map's edge turned toward it when it is off the screen.
std::optional<Placement> MapCell(GameSession& session, const engine::World& world, Cell cell) {
  const ScreenHandles& handles = ScreenHandles::Of(session);
  const WorldScreen* screen = handles.World.Get();
  const TheCamera* camera = handles.Camera.Get();
  if (!screen || !screen->IsBuilt() || !camera) return std::nullopt;
  const engine::WorldPoint centre = WorldManager::CellCentre(session, cell);
  const engine::ScreenPoint middle = camera->Camera.WorldToScreen(centre);
  const engine::ScreenPoint top =
      camera->Camera.WorldToScreen({centre.X, centre.Y + WorldManager::CellSize(session) / 2});
  const std::string name = "cell " + std::to_string(cell.x) + " " + std::to_string(cell.y);
  const engine::Vector2 edge{std::clamp(top.X, EdgeMargin, camera->Camera.ScreenWidth() - EdgeMargin),
                             std::clamp(top.Y, MapTop + EdgeMargin, MapBottom - EdgeMargin)};
  if (edge.X == top.X && edge.Y == top.Y) {
    if (!MapReachable(session, middle)) return std::nullopt;
    if (PlotOn(world, {cell.x, cell.y + 1})) {
      const float halfCell = std::abs(middle.Y - top.Y);
      if (middle.X - halfCell - Gap - QuestMarker::PointerSize >= 0)
        return Placement{name, {middle.X - halfCell - Gap, middle.Y}, {1, 0}};
      if (middle.X + halfCell + Gap + QuestMarker::PointerSize <= camera->Camera.ScreenWidth())
        return Placement{name, {middle.X + halfCell + Gap, middle.Y}, {-1, 0}};
    }
    return Placement{name, {top.X, top.Y - Gap}, {0, 1}};
  }
  if (!MapReachable(session, edge)) return std::nullopt;
  return AtEdge(session, name, edge, middle, edge.Y != top.Y, edge.X != top.X, camera->Camera.ScreenWidth());
}

bool WearsGear(const Player& player) {
  return std::any_of(player.ChestItems.begin(), player.ChestItems.end(), [](const ItemData& entry) {
    return entry.IsEquipped && ItemDatabase::IsArmorOrWeapon(entry.Item);
  });
}

bool Applies(QuestTarget::When condition, const Player& player) {
  switch (condition) {
    case QuestTarget::When::Always: return true;
    case QuestTarget::When::InCity: return player.CurrentCity.has_value();
    case QuestTarget::When::WithoutGear: return !WearsGear(player);
  }
  return true;
}

std::optional<Placement> Resolve(GameSession& session, const engine::World& world, const QuestTarget& target) {
  const Player& player = session.Record();
  if (!Applies(target.Condition, player)) return std::nullopt;
  switch (target.What) {
    case QuestTarget::Kind::Interface: return Element(world, target.Path);
    case QuestTarget::Kind::ItemSlot: return SlotOf(world, target);
    case QuestTarget::Kind::CraftSlot: return CraftSlotOf(session, world, target);
    case QuestTarget::Kind::CraftButton: {
      const engine::GameObject* list = world.Find(std::string(QuestTargets::CraftList), true);
      if (!list || !CraftQuestSlot::CardCrafts(session, *list, target.Item)) return std::nullopt;
      return Element(world, target.Path);
    }
    case QuestTarget::Kind::NearestCity: {
      if (player.CurrentCity) return std::nullopt;
      std::vector<Cell> cities;
      for (const City& city : WorldManager::Cities()) cities.push_back(city.Position);
      const std::optional<Cell> nearest = Nearest(session, cities);
      return nearest ? MapCell(session, world, *nearest) : std::nullopt;
    }
    case QuestTarget::Kind::CityPlot: {
      if (!player.CurrentCity) return std::nullopt;
      return Element(world, "WorldCanvas/FarmSlots/FarmSlot" + std::to_string((player.CurrentCity->Id - 1) * 3 + 1));
    }
    case QuestTarget::Kind::NearestMine: {
      const std::optional<Cell> nearest = Nearest(session, WorldManager::Mines());
      if (!nearest || (nearest->x == player.WorldX && nearest->y == player.WorldY)) return std::nullopt;
      return MapCell(session, world, *nearest);
    }
  }
  return std::nullopt;
}

std::optional<Placement> CurrentPlacement(GameSession& session, const engine::World& world) {
  const GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get();
  const Player& player = session.Record();
  if (!globals || !globals->HasStarted() || player.TutorialStep >= StepNumber(QuestStep::Finished)) return std::nullopt;
  std::optional<Placement> placed;
  if (player.TutorialReward) {
    placed = Element(world, QuestTargets::BookButton);
  } else {
    for (const QuestTarget& target : QuestTargets::Of(static_cast<QuestStep>(player.TutorialStep)))
      if ((placed = Resolve(session, world, target))) break;
  }
  if (placed) return placed;
  // What the quest wants lies under a panel (the book over the map, the chest over the book's button): the
  // panel's close button leads back to it. It stands in the card's top corner, under the header's buttons, so
  // the pointer comes from below, inside the card, or from its left when something to tap lies below.
  // An open dropdown list lies over the panel and takes Escape first: nothing to point at until it closes.
  if (engine::Dropdown::Expanded()) return std::nullopt;
  engine::App* app = engine::App::Current();
  const engine::Button* close = app ? app->Interface().CancelButton() : nullptr;
  if (!close) return std::nullopt;
  const engine::GameObject& button = close->Owner();
  const engine::ScreenRect box = engine::RectGeometry::Bounds(button);
  const engine::Vector2 below{box.X + box.Width / 2, box.Y + box.Height + Gap};
  if (SpotIsFree(&button, below, {0, -1})) return Placement{button.Path(), below, {0, -1}};
  return Placement{button.Path(), {box.X - Gap, box.Y + box.Height / 2}, {1, 0}};
}

}  // namespace

void QuestMarker::Awake() {
  ScreenHandles::Of(GetWorld()).Marker = engine::HandleOf(*this);
  if (Pointer) Pointer->SetActive(false);
}

void QuestMarker::OnDestroy() {
  ScreenHandles* handles = ScreenHandles::Find(GetWorld());
  if (handles && handles->Marker.Get() == this) handles->Marker = {};
}

void QuestMarker::Update() {
  GameSession& session = GameSession::Of(GetWorld());
  // The world screen's next visit makes a copy of the kept objects, dropped at once; the copy's Awake took the
  // handle, and the kept marker takes it back.
  ScreenHandles::Of(session).Marker = engine::HandleOf(*this);
  const std::optional<Placement> placed = CurrentPlacement(session, GetWorld());
  if (Pointer) Pointer->SetActive(placed.has_value());
  if (!placed) {
    Aimed.reset();
    return;
  }
  if (!Aimed || Aimed->Target != placed->Target) AimedSince = engine::Time::Seconds();
  // It bobs toward its target for a few breaths after it moves there, then rests: an idle screen draws nothing.
  const double since = engine::Time::Seconds() - AimedSince;
  const double phase = since < BobSeconds * BobBreaths ? std::fmod(since, BobSeconds) / BobSeconds : 0;
  const float bob = BobPixels * 0.5f * static_cast<float>(1 - std::cos(2 * std::numbers::pi * phase));
  Aimed = Aim{placed->Target, placed->Tip};
  const engine::Vector2 tip{placed->Tip.X - placed->Direction.X * bob, placed->Tip.Y - placed->Direction.Y * bob};
  // The picture points down the screen; turned so that it points along the placement's direction.
  const float rotation =
      static_cast<float>(std::atan2(placed->Direction.X, placed->Direction.Y) * 180 / std::numbers::pi);
  PlacePointer(tip, rotation);
}

void QuestMarker::PlacePointer(engine::Vector2 tip, float rotation) {
  if (!Pointer) return;
  engine::RectTransform& rect = Pointer->Rect;
  rect.AnchorMin = rect.AnchorMax = {0, 0};
  rect.Pivot = {0.5f, 1};  // the tip, at the bottom of the picture
  rect.Size = {PointerSize, PointerSize};
  rect.Position = tip;
  rect.Rotation = rotation;
}

}  // namespace game
