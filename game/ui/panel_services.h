// The panel half of GameServices: what the rules show goes to the kept interface of the world screen through
// PanelManager, the item slots and the widgets (the info panel, the header, the chest panel and its places,
// the loot strip, floating texts, the achievement pop-up and its open button). The screens, the server and the
// tutorial are the other half, left to the class that derives from this one and is installed at start.
#pragma once

#include "game/core/game_services.h"

namespace engine {
class GameObject;
}

namespace game {

class GameSession;

class PanelServices : public GameServices {
 public:
  // The services of session, whose record the panels show.
  explicit PanelServices(GameSession& session) : Session(session) {}

  // The achievement pop-up lies on the global-settings object (its own canvas, over every panel); the button
  // that opens the achievements panel in the main interface canvas's header.
  static constexpr const char* AchievementPopupPath = "AchievementPopup";
  static constexpr const char* AchievementPopupTextPath = "AchievementPopup/Text";
  static constexpr const char* OpenAchievementsButtonPath = "Header/AchievementsButton";

  void ShowInfoPanel(const InfoPanelRequest& request) final;
  void DisplayHeader() final;
  void GenerateAndOrDisplayChestPanel(ItemTypes typeFilter, bool hideFilter) final;
  void RefreshChestPanel() final;
  bool IsCanvasEnabled(Canvas canvas) const final;
  void HideCanvasHelper(Canvas canvas) final;
  void AddEmptyChestSlot() final;
  std::optional<int32_t> FirstFreeLootSlot() const final;
  void ShowLoot(int32_t position, const ItemData& entry, const std::string& text, std::optional<Color> colour,
                float hideAfterSeconds) final;
  void ShowFloatingText(const std::string& text) final;
  void ShowAchievementPopup(const std::string& text, float hideAfterSeconds) final;
  void SetOpenAchievementsButtonShown(bool shown) final;

  // The object standing for canvas in session's running world screen; nullptr before it has started.
  static engine::GameObject* CanvasObject(GameSession& session, Canvas canvas);

 protected:
  GameSession& Session;
};

}  // namespace game
