#include "game/ui/tutorial/quest_marker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/runner/app.h"
#include "engine/ui/rect_geometry.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_slot.h"
#include "game/ui/tutorial/quest_targets.h"
#include "game/ui/tutorial/tutorial_manager.h"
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

// Beside a wide button, pointing at it from the left, so it covers no text above it (a card's description);
// else above the element, pointing down; below it, pointing up, when there is no room above (the header's
// buttons).
Placement OnElement(const engine::GameObject& object, std::string target) {
  const engine::ScreenRect box = engine::RectGeometry::Bounds(object);
  const float middle = box.X + box.Width / 2;
  if (box.Width >= 2 * QuestMarker::PointerSize && box.X - Gap - QuestMarker::PointerSize >= 0)
    return {std::move(target), {box.X - Gap, box.Y + box.Height / 2}, {1, 0}};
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

std::optional<Placement> SlotOf(const engine::World& world, const QuestTarget& target) {
  const engine::GameObject* container = world.Find(std::string(target.Path), true);
  if (!container || !container->ActiveInHierarchy()) return std::nullopt;
  for (size_t i = 0; i < container->ChildCount(); ++i) {
    const engine::GameObject& slot = *container->Child(i);
    const ItemSlot* shown = slot.GetComponent<ItemSlot>();
    if (!slot.ActiveInHierarchy() || !shown || !shown->Item) continue;
    if (!QuestTargets::NameMatches(shown->Item->Name, target.Item)) continue;
    if (!Reaches(slot, engine::RectGeometry::Center(slot))) continue;
    return OnElement(slot, std::string(target.Path) + "/" + slot.Name());
  }
  return std::nullopt;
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
  const TutorialManager* book = TutorialManager::Instance.Get();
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

// A map cell: the pointer over it, or at the map's edge turned toward it when it is off the screen.
std::optional<Placement> MapCell(GameSession& session, Cell cell) {
  const WorldScreen* screen = WorldScreen::Instance.Get();
  const TheCamera* camera = TheCamera::CameraStatic.Get();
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
    return Placement{name, {top.X, top.Y - Gap}, {0, 1}};
  }
  if (!MapReachable(session, edge)) return std::nullopt;
  const float dx = middle.X - edge.X, dy = middle.Y - edge.Y, length = std::hypot(dx, dy);
  return Placement{name, edge, {dx / length, dy / length}};
}

std::optional<Placement> Resolve(GameSession& session, const engine::World& world, const QuestTarget& target) {
  const Player& player = session.Record();
  switch (target.What) {
    case QuestTarget::Kind::Interface: return Element(world, target.Path);
    case QuestTarget::Kind::ItemSlot: return SlotOf(world, target);
    case QuestTarget::Kind::NearestCity: {
      if (player.CurrentCity) return std::nullopt;
      std::vector<Cell> cities;
      for (const City& city : WorldManager::Cities()) cities.push_back(city.Position);
      const std::optional<Cell> nearest = Nearest(session, cities);
      return nearest ? MapCell(session, *nearest) : std::nullopt;
    }
    case QuestTarget::Kind::CityPlot: {
      if (!player.CurrentCity) return std::nullopt;
      return Element(world, "WorldCanvas/FarmSlots/FarmSlot" + std::to_string((player.CurrentCity->Id - 1) * 3 + 1));
    }
    case QuestTarget::Kind::NearestMine: {
      const std::optional<Cell> nearest = Nearest(session, WorldManager::Mines());
      if (!nearest || (nearest->x == player.WorldX && nearest->y == player.WorldY)) return std::nullopt;
      return MapCell(session, *nearest);
    }
  }
  return std::nullopt;
}

std::optional<Placement> CurrentPlacement(GameSession& session, const engine::World& world) {
  const GlobalDatasComponent* globals = GlobalDatasComponent::Instance.Get();
  const Player& player = session.Record();
  if (!globals || !globals->HasStarted() || player.TutorialStep >= StepNumber(QuestStep::Finished)) return std::nullopt;
  if (player.TutorialReward) return Element(world, QuestTargets::BookButton);
  for (const QuestTarget& target : QuestTargets::Of(static_cast<QuestStep>(player.TutorialStep)))
    if (std::optional<Placement> placed = Resolve(session, world, target)) return placed;
  return std::nullopt;
}

}  // namespace

void QuestMarker::Awake() {
  Instance = engine::HandleOf(*this);
  if (Pointer) Pointer->SetActive(false);
}

void QuestMarker::OnDestroy() {
  if (Instance.Get() == this) Instance = {};
}

void QuestMarker::Update() {
  GameSession& session = GameSession::Of(GetWorld());
  // The world screen's next visit makes a copy of the kept objects, dropped at once; the copy's Awake took the
  // handle, and the kept marker takes it back.
  Instance = engine::HandleOf(*this);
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
