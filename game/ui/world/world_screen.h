// The world screen's controller: it owns the map's tile maps (read from assets/Maps/World.tmj) and the
// pictures drawn on them, builds the map once the player's record is there (WorldManager::StartWorld, then the
// farm plots), turns a tap on the map into a move or a walk (one step every WalkStepSeconds), and is the
// WorldView of the rules: harvest buttons, camera, city panel and companion button, farm plot objects. The front
// end draws its maps under the interface (Layers), the move arrows softly pulsing after each move. On a desktop,
// Escape with no panel open presses MenuButton, the menu bar's button that opens the menu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/tilemap/world_layers.h"
#include "game/world/world_tilemaps.h"
#include "game/world/world_view.h"

namespace game {

class WorldScreen : public engine::Component, public WorldView {
 public:
  // After each move the arrows breathe PulseBreaths times, one breath every PulseSeconds with their alpha
  // between PulseLow and 1, then rest at full alpha: an idle map draws nothing new, so the app sleeps.
  static constexpr double PulseSeconds = 1.4;
  static constexpr int PulseBreaths = 3;
  static constexpr float PulseLow = 0.55f;
  // A walk to a tapped cell makes one step every WalkStepSeconds.
  static constexpr double WalkStepSeconds = 0.12;

  // --- set in the world screen
  std::string PlayerTile, LeftTile, TopTile, BottomTile, RightTile;
  std::vector<std::string> WoodsTiles;
  std::string HuntTile;
  engine::Handle<engine::GameObject> MineButton, WoodButton, HuntButton;
  engine::Handle<engine::GameObject> MenuButton;

  // The maps to draw under the interface: the running world screen's, none on the other screens.
  static engine::WorldLayers Layers(const engine::World& world);
  // Whether the pointer lies on an element of the interface.
  static bool IsPointerOverUIObject();

  const WorldTilemaps& Maps() const { return TileMaps; }
  bool IsBuilt() const { return Built; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- WorldView
  void SetHarvestButtonShown(ItemSubtypes kind, bool shown) override;
  void MoveCamera(float x, float y, bool withZoom) override;
  void ShowCity(const std::optional<City>& city) override;
  void GenerateFarmSlotsTilemap() override;

 private:
  // Builds the map once start-up has the player's record (at once, or after a retried start-up).
  void BuildWhenReady();
  void HandleTap();
  // An Escape that closed nothing presses MenuButton where a tap could reach it (no panel or veil over it),
  // whether the map is built yet or not.
  void HandleEscape();
  // The arrows and W A S D walk the token one cell, as a tap on that arrow does.
  void HandleKeys();
  WorldTiles Tiles() const;

  WorldTilemaps TileMaps;
  double LastMoveSeconds = 0;  // game time of the last move, when the arrows start to breathe
  bool MapLoaded = false;
  bool Built = false;
};

}  // namespace game
