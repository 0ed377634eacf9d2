// Test doubles for the rules' view of the screen: services that record every call, a translation table that
// answers every key with "[key]" (so a test sees which keys a text was built from), and a fixture that gives
// each test a fresh game state with both installed.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/localization_table.h"
#include "game/core/game_services.h"
#include "game/records/player.h"
#include "tests/game/support/game_state_test.h"

namespace game::testing {

class RecordingGameServices : public GameServices {
 public:
  struct Loot {
    int32_t Position;
    ItemData Entry;
    std::string Text;
    std::optional<Color> Colour;
    float HideAfterSeconds;
  };
  struct Popup {
    std::string Text;
    float HideAfterSeconds;
  };

  // State the test sets up.
  std::set<Canvas> EnabledCanvases;
  std::vector<bool> LootStripShown = std::vector<bool>(4, false);  // children 0 to 3 of the strip
  std::string ActiveScreen = "World";

  // What the rules asked for.
  std::vector<InfoPanelRequest> InfoPanels;
  int HeaderRefreshes = 0;
  std::vector<std::pair<ItemTypes, bool>> ChestPanelBuilds;
  int ChestPanelRefreshes = 0;
  std::vector<Canvas> HiddenCanvases;
  int EmptyChestSlotsAdded = 0;
  std::vector<Loot> Loots;
  std::vector<std::string> FloatingTexts;
  std::vector<Popup> Popups;
  std::optional<bool> OpenAchievementsButtonShown;
  std::vector<std::string> LoadedScenes;
  int RecordChanges = 0;
  std::vector<int32_t> QuestSteps;

  // The main texts of the info panels shown, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& request : InfoPanels) texts.push_back(request.Text.value_or(""));
    return texts;
  }

  void ShowInfoPanel(const InfoPanelRequest& request) override { InfoPanels.push_back(request); }
  void DisplayHeader() override { ++HeaderRefreshes; }
  void GenerateAndOrDisplayChestPanel(ItemTypes typeFilter, bool hideFilter) override {
    ChestPanelBuilds.emplace_back(typeFilter, hideFilter);
    EnabledCanvases.insert(Canvas::ChestCanvas);
  }
  void RefreshChestPanel() override { ++ChestPanelRefreshes; }
  bool IsCanvasEnabled(Canvas canvas) const override { return EnabledCanvases.contains(canvas); }
  void HideCanvasHelper(Canvas canvas) override {
    HiddenCanvases.push_back(canvas);
    EnabledCanvases.erase(canvas);
  }
  void AddEmptyChestSlot() override { ++EmptyChestSlotsAdded; }
  std::optional<int32_t> FirstFreeLootSlot() const override {
    for (size_t i = 1; i < LootStripShown.size(); ++i) {
      if (!LootStripShown[i]) return static_cast<int32_t>(i);
    }
    return std::nullopt;
  }
  void ShowLoot(int32_t position, const ItemData& entry, const std::string& text, std::optional<Color> colour,
                float hideAfterSeconds) override {
    LootStripShown.at(static_cast<size_t>(position)) = true;
    Loots.push_back({position, entry, text, colour, hideAfterSeconds});
  }
  void ShowFloatingText(const std::string& text) override { FloatingTexts.push_back(text); }
  void ShowAchievementPopup(const std::string& text, float hideAfterSeconds) override {
    Popups.push_back({text, hideAfterSeconds});
  }
  void SetOpenAchievementsButtonShown(bool shown) override { OpenAchievementsButtonShown = shown; }
  std::string ActiveScreenName() const override { return ActiveScreen; }
  void LoadSceneHelper(std::string_view screenName) override { LoadedScenes.emplace_back(screenName); }
  void MarkRecordChanged() override { ++RecordChanges; }
  void ValidQuestStep(QuestStep step) override { QuestSteps.push_back(StepNumber(step)); }
};

// Every key translates to itself in brackets.
class BracketTranslations : public engine::LocalizationTable {
 public:
  const std::string& CurrentLanguage() const override { return Language; }
  bool SetCurrentLanguage(std::string_view) override { return false; }
  std::optional<std::string> Text(std::string_view key) const override { return "[" + std::string(key) + "]"; }

 private:
  std::string Language = "English";
};

// A fresh game state, recording services and bracket translations for every test.
class RulesTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    Session().UseServices(&Services);
    engine::LocalizationTable::Install(&Translations);
  }

  Player& player() { return Session().Record(); }

  RecordingGameServices Services;
  BracketTranslations Translations;
};

}  // namespace game::testing
