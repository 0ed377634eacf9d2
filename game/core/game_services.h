// The screen, the server and the tutorial as the game rules see them.
//
// The rules of the chest, the points, the equipment and the achievements change the player record and then have
// to speak to the player (the info panel, the header, the chest panel, the loot strip, floating texts, the
// achievement pop-up), post the record and report tutorial actions. Those live in rooms that come after the
// rules (the interface, the tutorial), so the rules reach them only through this interface; the game session
// holds the implementation (GameSession::Services), and tests install one that records the calls.
//
// All calls happen on the main thread. Texts handed over are already translated and assembled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/quest_step.h"
#include "game/core/color.h"
#include "game/core/info_panel_request.h"
#include "game/records/enums.h"
#include "game/records/item_data.h"

namespace game {

class GameServices {
 public:
  // The canvases that the rules open, close or look at. A panel is open exactly when its canvas is enabled.
  enum class Canvas { InfoPanelCanvas, ChestCanvas, AchievementsCanvas };

  virtual ~GameServices() = default;

  // --- Panels ---
  // Fills the info panel from the request and opens it, replacing whatever it showed.
  virtual void ShowInfoPanel(const InfoPanelRequest& request) = 0;
  // Redraws the header's action points, dungeon points and crowns from the player record.
  virtual void DisplayHeader() = 0;
  // Rebuilds the chest panel for a kind of item (All for every kind) and opens it; hideFilter hides the
  // type filter.
  virtual void GenerateAndOrDisplayChestPanel(ItemTypes typeFilter, bool hideFilter) = 0;
  // Rebuilds the chest panel as it is shown, its filter kept (after an entry left or changed).
  virtual void RefreshChestPanel() = 0;
  virtual bool IsCanvasEnabled(Canvas canvas) const = 0;
  virtual void HideCanvasHelper(Canvas canvas) = 0;
  // Appends one empty slot to the chest panel, for a chest place just unlocked.
  virtual void AddEmptyChestSlot() = 0;

  // --- Loot strip (the slots that flash goods just added to the chest; slot 0 is never used) ---
  // The position of the first hidden slot of the strip from position 1 on; none when every slot is shown.
  virtual std::optional<int32_t> FirstFreeLootSlot() const = 0;
  // Fills the strip's slot at position with the entry, its count text and colour (none: no enchantment), shows
  // it, and hides it again hideAfterSeconds later. The entry is read at once and not kept.
  virtual void ShowLoot(int32_t position, const ItemData& entry, const std::string& text, std::optional<Color> colour,
                        float hideAfterSeconds) = 0;

  // --- Small notices ---
  // A floating text over the main interface, queued behind the ones still waiting.
  virtual void ShowFloatingText(const std::string& text) = 0;
  // Shows the achievement pop-up with text for hideAfterSeconds, after the pop-ups still waiting or shown:
  // they queue as floating texts do, each with its time.
  virtual void ShowAchievementPopup(const std::string& text, float hideAfterSeconds) = 0;
  // Shows or hides the button that opens the achievements panel.
  virtual void SetOpenAchievementsButtonShown(bool shown) = 0;

  // --- Screens ---
  // The name of the active screen ("World", "Player", "Dungeon", "Craft", ...).
  virtual std::string ActiveScreenName() const = 0;
  // Loads the screen of that name again (or loads it), so that it rebuilds itself from the record.
  virtual void LoadSceneHelper(std::string_view screenName) = 0;

  // --- Server and tutorial ---
  // The record changed: the save queue sends it at the end of the frame (never in the middle of a rule).
  virtual void MarkRecordChanged() = 0;
  // Reports that the player did the action of a tutorial step.
  virtual void ValidQuestStep(QuestStep step) = 0;
};

}  // namespace game
