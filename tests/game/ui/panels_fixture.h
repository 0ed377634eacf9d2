// The world screen's kept interface with the real panels, run on a virtual clock through the headless runner:
// no server (start-up stops at its first request, which leaves the panels and their references in place), a
// fresh player and catalogue of the test's own, translations that answer every key with "[key]", the real
// achievement ladders, and screen services that record what would change screens or reach the server.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component_registry.h"
#include "engine/runner/app.h"
#include "engine/platform/localization_table.h"
#include "engine/runner/script_runner.h"
#include "game/core/game_session.h"
#include "game/records/player.h"
#include "game/ui/panel_services.h"
#include "tests/game/support/game_state_test.h"
#include "tests/game/support/temp_folder.h"

namespace game::testing {

class ScreenRecordingServices final : public PanelServices {
 public:
  using PanelServices::PanelServices;

  std::string ActiveScreen = "World";
  std::vector<std::string> LoadedScenes;
  int RecordChanges = 0;
  std::vector<int32_t> QuestSteps;

  std::string ActiveScreenName() const override { return ActiveScreen; }
  void LoadSceneHelper(std::string_view screenName) override { LoadedScenes.emplace_back(screenName); }
  void MarkRecordChanged() override { ++RecordChanges; }
  void ValidQuestStep(QuestStep step) override { QuestSteps.push_back(StepNumber(step)); }
};

// Every key translates to "[key]", except the texts a test writes into Texts and the keys it lists as Missing.
class PanelTranslations final : public engine::LocalizationTable {
 public:
  std::map<std::string, std::string, std::less<>> Texts;
  std::set<std::string, std::less<>> Missing;

  const std::string& CurrentLanguage() const override { return Language; }
  bool SetCurrentLanguage(std::string_view) override { return false; }
  std::optional<std::string> Text(std::string_view key) const override {
    if (Missing.contains(key)) return std::nullopt;
    if (auto found = Texts.find(key); found != Texts.end()) return found->second;
    return "[" + std::string(key) + "]";
  }

 private:
  std::string Language = "English";
};

class PanelsTest : public GameStateTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  Player& player() { return Session().Record(); }
  engine::World& Game() { return App->Game(); }
  engine::GameObject& Object(const std::string& path);
  std::string TextAt(const std::string& path);
  // Active in the hierarchy and, for a picture or a text, enabled: what the player would see.
  bool Shown(const std::string& path);
  bool CanvasOpen(const std::string& name);
  void Frames(long count) { Runner->StepFrames(count); }
  void Seconds(double seconds) { Runner->StepSeconds(seconds); }
  // A finger down and up at the centre of the object, as the runner's tap does.
  void Tap(const std::string& path) { Tap(Object(path)); }
  void Tap(const engine::GameObject& object);
  // A finger that goes down on the object and drags 200 px up before it lifts.
  void DragFrom(const engine::GameObject& object);
  // Appends count empty places to the chest panel, as unlocking places does.
  void AddChestPlaces(int count);
  // Chest place index of the chest panel.
  engine::GameObject& Place(size_t index);

  ScreenRecordingServices Services{Session()};
  PanelTranslations Translations;

 private:
  engine::VirtualClock Clock;
  engine::ComponentRegistry Registry;
  tierlands::testing::TempFolder DataFolder;
  std::unique_ptr<engine::App> App;
  std::ostringstream RunnerOut;
  std::unique_ptr<engine::ScriptRunner> Runner;
};

}  // namespace game::testing
