// A new player through the twelve quests against the real server, each action reported as its screen reports
// it (through GameServices), the book opened as the player opens it; and a waiting reward surviving a restart.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/achievements/achievements_manager.h"
#include "game/records/player.h"
#include "game/tutorial/tutorial_quests.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/world_services.h"
#include "tests/game/startup/startup_fixture.h"

namespace game::testing {
namespace {

// Drives the quest chain through the session's own services: a step is reported with
// ValidQuestStep, the book's buttons are pressed by path, and the outcome is read both from the
// player's record and from the panels. EnterWorld has to come before any look at the book, because
// Book() dereferences the tutorial handle that the world screen fills. The restart test goes
// through LeaveToMenu and a second EnterWorld, so what it reads afterwards has passed through the
// server.
class TutorialChainTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ServeGameCatalogue();  // the rewards are catalogue items
    World.emplace(Session());
    // The session is handed the address of the object inside the optional, so World must stay
    // filled for as long as the session may call its services.
    Session().UseServices(&*World);
  }
  void Press(const std::string& path) {
    // Within a frame, as a finger's click comes: a screen the click reloads is swapped after it.
    auto* button = Object(path).GetComponent<engine::Button>();
    // The queued click holds a handle instead of the pointer, so a button destroyed before the
    // call runs is skipped. The two frames after it let the click run and its effects settle.
    button->Invoke([pressed = engine::HandleOf(*button)] { if (engine::Button* still = pressed.Get()) still->Click(); }, 0);
    Frames(2);
  }
  bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
  std::string Text(const std::string& path) { return Object(path).GetComponent<engine::Text>()->Content(); }
  TutorialManager& Book() { return *Handles().Tutorial.Get(); }
  size_t RewardSlots() {
    engine::GameObject& panel = Object("UICanvas/BookPanel/RewardsPanel");
    size_t alive = 0;
    // Hidden children stay in the panel, so only the active ones count as reward tiles.
    for (size_t i = 0; i < panel.ChildCount(); ++i) alive += panel.Child(i)->ActiveSelf() ? 1 : 0;
    return alive;
  }

  // The caption under each reward tile, as the book shows them.
  std::vector<std::string> RewardCaptions() {
    engine::GameObject& panel = Object("UICanvas/BookPanel/RewardsPanel");
    std::vector<std::string> captions;
    for (size_t i = 0; i < panel.ChildCount(); ++i) {
      if (!panel.Child(i)->ActiveSelf()) continue;
      const engine::GameObject* caption = panel.Child(i)->Find("Caption");
      // A tile without a caption adds an empty string instead of being skipped, which lets the
      // check for empty captions in the quest loop catch it.
      captions.push_back(caption ? caption->GetComponent<engine::Text>()->Content() : "");
    }
    return captions;
  }

  std::optional<WorldServices> World;  // the session's, made as the test starts
};

TEST_F(TutorialChainTest, ANewPlayerGoesThroughEveryQuestToTheAchievementsButton) {
  EnterWorld();
  Player& player = Session().Record();
  ASSERT_NE(Handles().Tutorial.Get(), nullptr);
  EXPECT_TRUE(Shown("UICanvas/BookPanel")) << "a new player meets the book open on its introduction";
  EXPECT_EQ(Book().ShownPage, TutorialManager::Page::Introduction);
  EXPECT_TRUE(Shown("UICanvas/BookPanel/NextButtonWithStep"));
  EXPECT_FALSE(Shown("UICanvas/BookPanel/NextButton"));
  EXPECT_EQ(Text("UICanvas/BookPanel/TitleText"), "Quest 0/12");
  Press("UICanvas/BookPanel/NextButtonWithStep");
  ASSERT_EQ(player.TutorialStep, 1);

  // Each pass starts with the book open on the quest's page and the record on that same step. A
  // reading quest moves on with its button alone; an action quest is closed, reported, then opened
  // again for its reward.
  for (int32_t step = 1; step <= TutorialQuests::NbTutorialSteps; ++step) {
    SCOPED_TRACE("quest " + std::to_string(step));
    ASSERT_EQ(player.TutorialStep, step);
    EXPECT_EQ(Book().ShownPage, TutorialManager::Page::Quest);
    if (TutorialQuests::IsReadingStep(step)) {
      EXPECT_TRUE(Shown("UICanvas/BookPanel/NextButtonWithStep"));
      Press("UICanvas/BookPanel/NextButtonWithStep");
      continue;
    }
    EXPECT_FALSE(Shown("UICanvas/BookPanel/NextButtonWithStep"));
    Press("UICanvas/BookPanel/CloseButton");
    Session().Services().ValidQuestStep(static_cast<QuestStep>(step + 1));  // ahead of its quest: nothing
    Session().Services().ValidQuestStep(static_cast<QuestStep>(step - 1));  // repeated later: nothing
    EXPECT_FALSE(player.TutorialReward);
    Session().Services().ValidQuestStep(static_cast<QuestStep>(step));
    EXPECT_TRUE(player.TutorialReward);
    EXPECT_TRUE(Book().ShowsQuestOk());

    // Copied after the report but before the book opens, so the crowns and chest places compared
    // below can only come from the reward.
    const Player before = player;
    Press("UICanvas/Header/BookButton");
    EXPECT_EQ(Book().ShownPage, TutorialManager::Page::Reward);
    EXPECT_EQ(RewardSlots(), TutorialQuests::RewardSlots(step).size());
    for (const std::string& caption : RewardCaptions()) EXPECT_NE(caption, "") << "every reward tile says what it holds";
    if (step == 1) {
      EXPECT_EQ(RewardCaptions(), (std::vector<std::string>{"Fire seed", "Ice seed", "Earth seed", "Lightning seed"}));
    }
    if (step == 5) {
      EXPECT_EQ(RewardCaptions(), std::vector<std::string>{"Crowns"});
    }
    EXPECT_FALSE(Book().ShowsQuestOk());
    // Opening the reward page already moves the record to the next step; the Next button pressed
    // below only turns the page.
    EXPECT_EQ(player.TutorialStep, step + 1);
    if (step == 5) {
      EXPECT_EQ(player.Crowns, before.Crowns + 100);
    }
    if (step == 8 || step == 10) {
      EXPECT_EQ(player.NbChestSlotsUnlocked, before.NbChestSlotsUnlocked + 1);
    }
    // The twelfth reward has no next quest, so the book stays on that page and the checks after
    // the loop read its text.
    if (step < TutorialQuests::NbTutorialSteps) {
      EXPECT_TRUE(Shown("UICanvas/BookPanel/NextButton"));
      Press("UICanvas/BookPanel/NextButton");
    }
  }
  EXPECT_EQ(player.TutorialStep, 13);
  EXPECT_EQ(Text("UICanvas/BookPanel/LeftText"), "You have finished every quest! Here is your last reward, and the "
                                                 "achievements are open.");
  EXPECT_FALSE(Shown("UICanvas/BookPanel/NextButton"));
  EXPECT_FALSE(Shown("UICanvas/Header/BookButton"));
  EXPECT_TRUE(Shown("UICanvas/Header/AchievementsButton"));

  // Opening the book again grants nothing more: the server keeps what the reward gave, once.
  const Player done = player;
  // The header's book button is hidden by now, so the book is asked directly. The whole record
  // must stay equal, not just the crowns.
  Book().OnClickQuestButton();
  EXPECT_EQ(player, done);
  Seconds(6);
  FinishSaves();
  std::optional<Player> saved = ServerRecord();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->TutorialStep, 13);
  EXPECT_EQ(saved->Crowns, done.Crowns);
}

TEST_F(TutorialChainTest, AWaitingRewardSurvivesARestartAndIsGrantedOnce) {
  // The record starts on quest 5 with 200 crowns, so the single reward of 100 must leave 300.
  Player record;
  record.DeviceUniqueIdentifier = Device;
  record.TutorialStep = 5;
  record.Crowns = 200;
  record.NbChestSlotsUnlocked = 20;
  PutServerRecord(record);
  EnterWorld();
  Frames(2);
  EXPECT_FALSE(Book().ShowsQuestOk());
  Session().Services().ValidQuestStep(QuestStep::EquipGear);  // equipping, reported on a screen without the book open
  Seconds(6);
  FinishSaves();

  LeaveToMenu();
  EnterWorld();
  Frames(2);
  // The record is fetched again after each return to the world, as the checks are about what came
  // back from the server.
  Player& player = Session().Record();
  ASSERT_TRUE(player.TutorialReward) << "the flag came back with the record";
  EXPECT_TRUE(Book().ShowsQuestOk());
  const int32_t crowns = player.Crowns;
  Press("UICanvas/Header/BookButton");
  EXPECT_EQ(player.Crowns, crowns + 100);
  EXPECT_EQ(player.TutorialStep, 6);
  FinishSaves();

  // A second restart shows that the granted reward was saved as taken: a flag still set here would
  // let the book pay another 100.
  LeaveToMenu();
  EnterWorld();
  Frames(2);
  EXPECT_FALSE(Session().Record().TutorialReward);
  EXPECT_EQ(Session().Record().TutorialStep, 6);
  EXPECT_EQ(Session().Record().Crowns, crowns + 100) << "the reward was granted once";
  EXPECT_FALSE(Book().ShowsQuestOk());
}

}  // namespace
}  // namespace game::testing
