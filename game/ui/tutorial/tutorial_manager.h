// The quest book: its button in the header of the kept interface, and the book itself (the title, the two
// halves of a quest's text, the page buttons and the reward slots). It lives on the kept interface, so one
// controller serves every screen; ScreenHandles::Tutorial is it, none before the world screen has started and
// after leaving the world.
//
// A quest goes: its page (no page button; the player closes the book and plays) -> the action reports the
// step (ValidQuestStep) -> the button shows QuestOk -> opening the book shows the reward page and grants the
// reward once -> NextButton turns to the next quest's page. Pages 0, 9 and 11 are completed by reading:
// NextButtonWithStep turns them. After the twelfth reward the book button gives way to the achievements one.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/platform/resources.h"
#include "game/tutorial/tutorial_quests.h"

namespace game {

class GameSession;

class TutorialManager : public engine::Component {
 public:
  static constexpr int32_t NbTutorialSteps = TutorialQuests::NbTutorialSteps;

  // The two pictures of the book button: a reward waits, or the current quest is still to do.
  std::optional<engine::Sprite> QuestOk, QuestNOk;
  // The book, with the children "TitleText", "LeftText" and "RightText".
  engine::Handle<engine::GameObject> BookPanel;
  // The book button, with a child "Image".
  engine::Handle<engine::GameObject> OpenButton;
  engine::Handle<engine::GameObject> NextButton, NextButtonWithStep;
  // Holds the reward slots of a reward page.
  engine::Handle<engine::GameObject> RewardsPanel;

  // Reports the action of a tutorial step (through GameServices): the record learns it whether a book is
  // shown or not, and the book button turns to QuestOk when it is.
  static void ValidQuestStep(GameSession& session, int32_t step);

  // Registers this book and closes it; the book shows the player's state once start-up has their record.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ChangeButtonSprite(bool isOk);
  // Bound to the book button: builds the page for the current state and opens the book.
  void OnClickQuestButton() { GenerateQuestPanel(); }
  // Bound to the two page buttons; withNextStep turns a reading page to the next quest.
  void OnClickNextButton(bool withNextStep);
  void GenerateQuestPanel();

  // What the book shows, for the runner and the tests.
  enum class Page { None, Introduction, Quest, Reward };
  Page ShownPage = Page::None;  // the kind of page last built
  static const char* PageName(Page page);
  bool IsBookOpen() const;
  bool IsShown(const engine::Handle<engine::GameObject>& object) const;
  bool ShowsQuestOk() const { return ButtonIsOk; }

 private:
  void SetText(const char* child, const std::string& text);
  void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);
  void ShowRewards(const std::vector<QuestRewardSlot>& slots);
  void ClearRewards();

  bool ButtonIsOk = false;
  bool Prepared = false;  // the book shows the state of the player's record
};

}  // namespace game
