// The controller of the Dungeon screen: the current dungeon (of the city the token stands in) with its element,
// floor and level, the player's power against the level, the level's rules and what they cost or bring, the
// chance label, the run's duration and timer, and the buttons to explore, see the result, step between levels,
// read the chance's explanation and refresh.
//
// The screen is built from the record when it is created and rebuilt (the scene loaded again) after a step or a
// result; each frame it checks whether a running run has ended. Opening it off the cities says so and goes
// back to the world.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/dungeons/dungeon_result.h"
#include "game/records/dungeon.h"

namespace game {

class DungeonScreen : public engine::Component {
 public:
  static constexpr const char* RuleTextTemplate = "Prefabs/RuleText";

  // --- set in the screen layout
  engine::Handle<engine::GameObject> ResultPanel;        // children "Title", "Text", "ContentPanel"
  engine::Handle<engine::GameObject> ExplorationButton;  // child "TimeText": the run's duration
  engine::Handle<engine::GameObject> FinishButton, OkButton, BackText, PrevButton, NextButton;
  engine::Handle<engine::GameObject> ForbiddingContent, EnnemiesContent;
  engine::Handle<engine::GameObject> SubtitleText, LevelText, TitleText;
  engine::Handle<engine::GameObject> ChanceOfSuccessButton;  // its picture takes the chance's colour; child "Text"
  engine::Handle<engine::GameObject> ElementIcon;            // the dungeon element's icon beside its name

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // --- bound to the screen's buttons
  void OnClickExploreDungeon();
  void OnClickFinishDungeon();
  void OnClickPrevDungeon();
  void OnClicNextDungeon();
  void OnClickIndexDungeon();
  void OnClickReloadLevel();

  // Writes the time left of the running run into BackText and hides the explore button.
  void DisplayTimer(const Dungeon& dungeon);

 private:
  void Build(Dungeon& dungeon);
  void ShowNavigation(const Dungeon& dungeon);
  void ShowRules(const Dungeon& dungeon);
  void AddRuleLine(engine::GameObject& content, const std::string& text, bool red);
  void ShowResult(const DungeonResult& result);
  void ShowFinished();
};

}  // namespace game
