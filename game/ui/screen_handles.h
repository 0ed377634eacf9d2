// What the screens of a game session keep of one another while they run: each controller or panel puts its
// handle here as it starts and takes it away as it goes, and the others reach it through the session they hold
// (ScreenHandles::Of(session)) or the one their world plays (ScreenHandles::Of(GetWorld())). A handle reads as
// none once its object has gone, so nothing here outlives the screen it names; two sessions never share one.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "game/core/game_session.h"
#include "game/core/session_part.h"
#include "game/records/enums.h"

namespace game {

class CraftScreenController;
class DungeonScreen;
class GlobalDatasComponent;
class PlayerPanelDatas;
class QuestMarker;
class TheCamera;
class TutorialManager;
class WorldScreen;

class ScreenHandles final : public SessionPart {
 public:
  explicit ScreenHandles(GameSession&) {}

  static ScreenHandles& Of(GameSession& session) { return session.PartOf<ScreenHandles>(); }
  // The handles of the session world plays; throws GameError when it plays none (GameSession::Of).
  static ScreenHandles& Of(const engine::World& world) { return Of(GameSession::Of(world)); }
  // The same, or none: for a component that goes with a world that never had a session.
  static ScreenHandles* Find(const engine::World& world) {
    GameSession* session = GameSession::Find(world);
    return session ? &Of(*session) : nullptr;
  }

  // The start-up component of the kept interface, with the panels' references and picture tables.
  engine::Handle<GlobalDatasComponent> Globals;
  // The world map, its camera and the quest marker over it.
  engine::Handle<WorldScreen> World;
  engine::Handle<TheCamera> Camera;
  engine::Handle<QuestMarker> Marker;
  // The quest book's controller, serving every screen.
  engine::Handle<TutorialManager> Tutorial;
  engine::Handle<CraftScreenController> Craft;
  engine::Handle<DungeonScreen> Dungeon;
  engine::Handle<PlayerPanelDatas> PlayerPanel;
  // The world map's city panel, whose child "Text" names the city.
  engine::Handle<engine::GameObject> CityPanel;
  // The craft screen's item panel, hidden with the info panel.
  engine::Handle<engine::GameObject> CraftInfoPanel;
  // The loading screen shown now; none when no asynchronous load is under way.
  engine::Handle<engine::GameObject> Loader;
  // The screen whose menu button is marked.
  std::string MarkedScreen = "World";
  // A finger drags a scrolling list (DragManager): what lies under it tells the lift that ends a drag from a tap.
  bool Dragging = false;
  // What the info panel and the chest panel were last built with: a message rather than an item, and the
  // chest's filter (hidden while a seed is chosen), so a refresh keeps them.
  bool InfoShowsMessage = false;
  ItemTypes ChestFilter = ItemTypes::All;
  bool ChestFilterHidden = false;
};

}  // namespace game
