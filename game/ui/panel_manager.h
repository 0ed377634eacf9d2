// The shared panels of the game: the info panel (the one message box, which can also describe an item and
// offer a sell button and one action button), the chest panel (the inventory grid with its type filter), the
// city panel of the map, the header with the points and crowns, and the showing and hiding of canvases.
//
// PanelManager holds no state: every panel is a reference of the running GlobalDatasComponent, and every value
// shown is read from the player record. The static operations serve the rules; the component's own handlers
// are bound to buttons of the screen layout. Before the world screen has started (no GlobalDatasComponent)
// the operations do nothing. A panel is open exactly when its canvas is enabled.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/core/info_panel_request.h"
#include "game/records/city.h"
#include "game/records/enums.h"

namespace game {

class GameSession;

class PanelManager : public engine::Component {
 public:
  // The stored setting holding the ItemTypes name of the chest's last filter.
  static constexpr const char* ChestFilterSetting = "ChestDropdown";

  // --- for the rules
  // Fills the info panel and opens it, replacing what it showed: the message; with an item, its slot, its
  // detail lines and, for the very chest entry given, a sell button with the price; one action button when the
  // request has an action (with the action-point mark when it costs points).
  static void ShowInfoPanel(GameSession& session, const InfoPanelRequest& request);
  // Fills the chest panel with the entries of typeFilter (All: every kind) in the chest's sorted order, empties
  // the places after them, titles it with the entries held over the places unlocked, and opens it. hideFilter
  // hides the type filter (while a seed is chosen for a farm plot).
  static void GenerateAndOrDisplayChestPanel(GameSession& session, ItemTypes typeFilter, bool hideFilter);
  // Rebuilds the chest panel with the filter it was last built with (ScreenHandles::ChestFilter).
  static void RefreshChestPanel(GameSession& session);
  // Rewrites the chest filter's options in the current language, one per ItemTypes name in value order.
  static void RefreshChestFilters(GameSession& session);
  // Leaves the seed choice and closes the chest panel.
  static void CloseChestPanelHelper(GameSession& session);
  // Names the city in the world map's city panel (ScreenHandles::CityPanel) and shows it.
  static void ShowCityPanel(GameSession& session, const City& city);
  // Writes the action points, dungeon points (each over its maximum) and crowns into the header.
  static void DisplayHeader(GameSession& session);
  // Disables canvas; hiding the info panel also hides the craft screen's item panel (ScreenHandles::CraftInfoPanel).
  static void HideCanvasHelper(GameSession& session, engine::GameObject* canvas);
  static void ClosePanelHelper(engine::GameObject* panel);
  // HideCanvasHelper with the info panel's canvas.
  static void HideInfoPanel(GameSession& session);
  static void SetCanvasEnabled(engine::GameObject* canvas, bool enabled);
  static bool IsCanvasEnabled(const engine::GameObject* canvas);

  // The chest filter gets its options in the current language when the panels start.
  void Start() override;

  // --- bound to buttons of the screen layout
  // The chest button: closes the chest panel when open, else opens it with the filter last chosen.
  void ShowChestPanel();
  void CloseChestPanel();
  // The object or canvas at a path of the running screens ("InfoPanelCanvas", "UICanvas/BookPanel"), inactive
  // ones included; a path that names nothing is logged.
  void ClosePanel(std::string path);
  void HideCanvas(std::string path);

 private:
  engine::GameObject* Named(const std::string& path) const;
  // The close button's: closing a message shown over the craft screen's recipe card shows the card again;
  // true when it did.
  static bool ReturnToRecipeCard(GameSession& session);
};

}  // namespace game
