// GameServices for the start-up tests: the canvases are really opened and closed on the running world (found
// by name), the info panel's messages, header refreshes and tutorial steps are recorded, and a changed record
// is marked on the session's save queue as in the game.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/ui/scene.h"

namespace game::testing {

class RecordingServices : public GameServices {
 public:
  std::vector<std::string> Messages;
  std::vector<std::string> FloatingTexts;
  // The last request the info panel was given, its button's action included.
  std::optional<InfoPanelRequest> LastRequest;
  std::vector<int32_t> QuestSteps;
  int HeaderRefreshes = 0;
  std::vector<Canvas> Hidden;
  GameSession* Session = nullptr;  // set by the fixture

  void ShowInfoPanel(const InfoPanelRequest& request) override {
    Messages.push_back(request.Text.value_or(""));
    LastRequest = request;
    SetCanvas(Canvas::InfoPanelCanvas, true);
  }
  void DisplayHeader() override { ++HeaderRefreshes; }
  void GenerateAndOrDisplayChestPanel(ItemTypes, bool) override { SetCanvas(Canvas::ChestCanvas, true); }
  void RefreshChestPanel() override { SetCanvas(Canvas::ChestCanvas, true); }
  bool IsCanvasEnabled(Canvas canvas) const override {
    const engine::Canvas* found = Find(canvas);
    return found && found->Enabled();
  }
  void HideCanvasHelper(Canvas canvas) override {
    Hidden.push_back(canvas);
    SetCanvas(canvas, false);
  }
  void AddEmptyChestSlot() override {}
  std::optional<int32_t> FirstFreeLootSlot() const override { return std::nullopt; }
  void ShowLoot(int32_t, const ItemData&, const std::string&, std::optional<Color>, float) override {}
  void ShowFloatingText(const std::string& text) override { FloatingTexts.push_back(text); }
  void ShowAchievementPopup(const std::string&, float) override {}
  void SetOpenAchievementsButtonShown(bool) override {}
  std::string ActiveScreenName() const override { return engine::World::Current()->ActiveSceneName(); }
  void LoadSceneHelper(std::string_view screenName) override { Scene::LoadSceneHelper(screenName, true); }
  void MarkRecordChanged() override {
    if (Session) Session->Saves().MarkChanged();
  }
  void ValidQuestStep(QuestStep step) override { QuestSteps.push_back(StepNumber(step)); }

 private:
  static const char* NameOf(Canvas canvas) {
    switch (canvas) {
      case Canvas::InfoPanelCanvas: return "InfoPanelCanvas";
      case Canvas::ChestCanvas: return "ChestCanvas";
      case Canvas::AchievementsCanvas: return "AchievementsCanvas";
    }
    return "";
  }
  static engine::Canvas* Find(Canvas canvas) {
    engine::GameObject* object = engine::World::Current()->Find(NameOf(canvas), true);
    return object ? object->GetComponent<engine::Canvas>() : nullptr;
  }
  static void SetCanvas(Canvas canvas, bool enabled) {
    if (engine::Canvas* found = Find(canvas)) found->SetEnabled(enabled);
  }
};

}  // namespace game::testing
