/*
 * Runs the world screen: it loads the map, starts the world once the player's record is ready, and
 * passes taps, keys and walk steps to WorldManager. Awake loads the map, and BuildWhenReady is
 * tried from Start and then each frame until it succeeds. Calls such as MoveCamera and ShowCity
 * bring results back to the view. LastMoveSeconds is shared by the pace of a walk and the pulse
 * that Layers draws.
 */
#include "game/ui/world/world_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "engine/platform/resources.h"
#include "engine/runner/app.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"
#include "game/ui/companions/companion_loader_follower.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/keyboard_movement.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_handles.h"
#include "game/ui/world/farm_slot.h"
#include "game/ui/world/the_camera.h"
#include "game/world/farm_manager.h"
#include "game/world/world_manager.h"

namespace game {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void WorldScreen::Awake() {
  ScreenHandles::Of(GetWorld()).World = engine::HandleOf(*this);
  base::Result<WorldTilemaps> loaded =
      WorldTilemaps::Load(engine::Resources::Root() / WorldTilemaps::MapResource);
  // After a failed load MapLoaded stays false and the session gets no World, so this screen never
  // builds and its input handling beyond Escape stays off.
  if (!loaded) {
    engine::ErrorLog::Write("World screen: " + loaded.Error().ToString());
    return;
  }
  TileMaps = std::move(loaded.Value());
  MapLoaded = true;
  GameSession::Of(GetWorld()).World = this;
}

void WorldScreen::Start() { BuildWhenReady(); }

void WorldScreen::OnDestroy() {
  GameSession& session = GameSession::Of(GetWorld());
  // The world is stopped while TileMaps still exists. The two references are then cleared only if
  // they still name this screen, so one that has taken over keeps its place.
  WorldManager::StopWorld(session, TileMaps);
  if (session.World == this) session.World = nullptr;
  if (engine::Handle<WorldScreen>& running = ScreenHandles::Of(session).World; running.Get() == this) running = {};
}

WorldTiles WorldScreen::Tiles() const {
  // The values are matched by position, so their order must follow the fields of WorldTiles. The
  // empty braces are the woods list, filled by the loop.
  WorldTiles tiles{{PlayerTile}, {LeftTile}, {TopTile}, {BottomTile}, {RightTile}, {}, {HuntTile}};
  for (const std::string& forest : WoodsTiles) tiles.WoodsTiles.push_back({forest});
  return tiles;
}

void WorldScreen::BuildWhenReady() {
  GameSession& session = GameSession::Of(GetWorld());
  if (Built || !MapLoaded) return;
  ScreenHandles& handles = ScreenHandles::Of(session);
  const GlobalDatasComponent* globals = handles.Globals.Get();
  if (!globals || !globals->HasStarted()) return;
  Built = true;
  engine::GameObject* cityPanel = GetWorld().Find("CityPanel", true);
  // ShowCity reads this handle, so it is set before the world starts. The panel is hidden until a
  // city is to be shown.
  handles.CityPanel = cityPanel ? cityPanel->Self() : engine::Handle<engine::GameObject>();
  SetShown(cityPanel, false);
  WorldManager::StartWorld(session, TileMaps, Tiles());
  SetShown(GetWorld().Find("WorldCanvas/FarmSlots", true), true);  // hidden until there is a map under them
  GenerateFarmSlotsTilemap();
}

void WorldScreen::Update() {
  GameSession& session = GameSession::Of(GetWorld());
  BuildWhenReady();
  // Escape is handled before the Built test, so the menu can be reached while the world is still
  // waiting for the record.
  HandleEscape();
  if (!Built) return;
  HandleTap();
  HandleKeys();
  // MoveCamera stamps LastMoveSeconds, so a walk takes its next step only when WalkStepSeconds
  // have passed since the last move.
  if (WorldManager::IsWalking(session) && engine::Time::Seconds() - LastMoveSeconds >= WalkStepSeconds)
    WorldManager::StepWalk(session);
}

void WorldScreen::HandleEscape() {
  engine::App* app = engine::App::Current();
  auto* menu = MenuButton ? MenuButton->GetComponent<engine::Button>() : nullptr;
  if (!app || !menu) return;
  const std::vector<engine::Key>& keys = app->Interface().KeysNotTaken();
  if (std::find(keys.begin(), keys.end(), engine::Key::Escape) != keys.end()) app->Interface().PressIfReachable(*menu);
}

void WorldScreen::HandleKeys() {
  GameSession& session = GameSession::Of(GetWorld());
  const std::optional<Cell> step = KeyboardMovement::PressedStep();
  if (!step) return;
  // A key walks the token only where a finger could: not under an open panel.
  GameServices& services = session.Services();
  for (GameServices::Canvas panel : {GameServices::Canvas::InfoPanelCanvas, GameServices::Canvas::ChestCanvas,
                                     GameServices::Canvas::AchievementsCanvas}) {
    if (services.IsCanvasEnabled(panel)) return;
  }
  const Player& player = session.Record();
  // A key moves one step from the recorded cell: at (10, 4) a step of (1, 0) asks for (11, 4).
  // WorldManager decides what becomes of it.
  WorldManager::StepTo(session, Cell(player.WorldX + step->x, player.WorldY + step->y));
}

void WorldScreen::HandleTap() {
  GameSession& session = GameSession::Of(GetWorld());
  engine::App* app = engine::App::Current();
  const TheCamera* camera = ScreenHandles::Of(session).Camera.Get();
  if (!app || !camera) return;
  const engine::Input& input = app->Touches();
  // Only the first finger counts, and only in its opening phase, so holding or dragging it does
  // not send further taps.
  if (input.TouchCount() == 0 || input.GetTouch(0).Phase != engine::TouchPhase::Began) return;
  // A touch on a button or panel belongs to the interface and must not also act on the map below.
  if (IsPointerOverUIObject()) return;
  const engine::Vector2 at = input.GetTouch(0).Position;
  // The camera's present position is used, so a tap during a glide hits the cell seen under the
  // finger.
  const engine::GridCell cell = TileMaps.Cells.WorldToCell(camera->Camera.ScreenToWorld({at.X, at.Y}));
  WorldManager::OnTapCell(session, Cell(cell.X, cell.Y));
}

bool WorldScreen::IsPointerOverUIObject() {
  engine::App* app = engine::App::Current();
  return app && app->Interface().IsPointerOverInterface();
}

void WorldScreen::SetHarvestButtonShown(ItemSubtypes kind, bool shown) {
  switch (kind) {
    case ItemSubtypes::Mineral: SetShown(MineButton.Get(), shown); break;
    case ItemSubtypes::Wood: SetShown(WoodButton.Get(), shown); break;
    case ItemSubtypes::Leather: SetShown(HuntButton.Get(), shown); break;
    default: break;
  }
}

void WorldScreen::MoveCamera(float x, float y, bool withZoom) {
  // The stamp is taken on every call, so even a move to the same point restarts the pulse and
  // delays the next walk step.
  LastMoveSeconds = engine::Time::Seconds();
  TheCamera::MoveCamera(GameSession::Of(GetWorld()), x, y, withZoom);
}

void WorldScreen::ShowCity(const std::optional<City>& city) {
  GameSession& session = GameSession::Of(GetWorld());
  ScreenHandles& handles = ScreenHandles::Of(session);
  GlobalDatasComponent* globals = handles.Globals.Get();
  engine::GameObject* panel = handles.CityPanel.Get();
  // This runs before the branch because the companion must be refreshed on leaving a city as well
  // as on entering one.
  CompanionLoaderFollower::Refresh(session);  // by the taverns' rule, for the token's city (none off the cities)
  if (!city) {
    SetShown(panel, false);
    if (globals) SetShown(globals->CompanionButton.Get(), false);
    return;
  }
  PanelManager::ShowCityPanel(session, *city);
  if (engine::GameObject* icon = panel ? panel->Find("Icon") : nullptr)
    if (auto* image = icon->GetComponent<engine::Image>())
      image->SetSpritePath("Sprites/UI/Icon" + std::string(EnumName(city->Element)));
  if (globals) SetShown(globals->CompanionButton.Get(), true);
}

void WorldScreen::GenerateFarmSlotsTilemap() {
  GameSession& session = GameSession::Of(GetWorld());
  std::vector<engine::GameObject*> plots = GetWorld().FindAllWithTag(FarmSlot::Tag);
  // A plot's place in this list decides its city, so the plots are put in sibling order rather
  // than relying on the order of the search.
  std::stable_sort(plots.begin(), plots.end(), [](const engine::GameObject* a, const engine::GameObject* b) {
    return a->SiblingIndex() < b->SiblingIndex();
  });
  const std::vector<std::optional<size_t>> bound = FarmManager::PlotsOfCities(session);
  for (size_t position = 0; position < plots.size(); ++position) {
    FarmSlot* slot = plots[position]->GetComponent<FarmSlot>();
    if (!slot) continue;
    // With three plots a city, position 7 gives 7 / 3 + 1 = city 3 and 7 % 3 = place 1, its second
    // plot. Positions past the end of bound are shown locked.
    const int32_t cityId = static_cast<int32_t>(position) / FarmManager::NumberSlotsPerCity + 1;
    slot->Bind(position < bound.size() ? bound[position] : std::nullopt, cityId,
               static_cast<int32_t>(position) % FarmManager::NumberSlotsPerCity);
  }
}

// Gives empty layers until the screen is built and has a camera. The result points into the screen
// and camera, so it must not outlive them.
engine::WorldLayers WorldScreen::Layers(const engine::World& world) {
  const ScreenHandles* handles = ScreenHandles::Find(world);
  if (!handles) return {};
  const WorldScreen* screen = handles->World.Get();
  const TheCamera* camera = handles->Camera.Get();
  if (!screen || !screen->Built || !camera) return {};
  engine::WorldLayers layers{&camera->Camera, &screen->TileMaps.Cells, screen->TileMaps.DrawOrder(), {}};
  const double sinceMove = engine::Time::Seconds() - screen->LastMoveSeconds;
  // The pulse begins and ends at full strength: phase 0 gives cosine 1 and alpha 1, while phase
  // 0.5 gives cosine -1 and alpha PulseLow. Once the breaths are over the phase stays 0.
  const double phase = sinceMove < PulseSeconds * PulseBreaths ? std::fmod(sinceMove, PulseSeconds) / PulseSeconds : 0;
  const float breath = 0.5f + 0.5f * static_cast<float>(std::cos(2 * std::numbers::pi * phase));
  const float alpha = PulseLow + (1 - PulseLow) * breath;
  // Each map gets one tint in the same order, so the two lists match by index. Only MoveTilemap
  // pulses.
  for (const engine::Tilemap* map : layers.Maps)
    layers.Tints.push_back(map == &screen->TileMaps.MoveTilemap ? engine::Color{1, 1, 1, alpha} : engine::Color{});
  return layers;
}

}  // namespace game
