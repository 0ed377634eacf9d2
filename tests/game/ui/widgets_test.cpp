// Floating texts queued half a second apart and shown for 4 seconds, their count given back when shown or
// dropped; the loading circle's speed; the achievement pop-up's own hides; the loot strip's places.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/ui/floating_text_queue.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_description.h"
#include "game/ui/item_slot.h"
#include "game/ui/loading_circle.h"
#include "tests/game/support/test_items.h"
#include "tests/game/ui/panels_fixture.h"

namespace game::testing {
namespace {

// Checks small interface pieces by asking the services or the rules for them, running simulated
// time, then reading the objects on the canvas. Floating texts share one counter in the player's
// record: it rests at -1, each request adds one, and a text shown or dropped takes one off. The
// waiting time of a new text follows from that counter, so the tests check it along with the texts
// themselves.
class WidgetsTest : public PanelsTest {
 protected:
  // The texts of the floating texts on the main interface now.
  std::vector<std::string> FloatingTexts() {
    std::vector<std::string> texts;
    // A text whose time is up may still be a child until its removal, so those already asked to go
    // are left out. The order of the children is the order of appearance, which the tests compare
    // too.
    for (engine::GameObject* child : Object("UICanvas").Children())
      if (child->Name() == "FloatingText" && !child->IsDestroyRequested())
        texts.push_back(child->Find("Text")->GetComponent<engine::Text>()->Content());
    return texts;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(WidgetsTest, TextsAskedTogetherAppearHalfASecondApartForFourSecondsEach) {
  for (const char* text : {"+1 Wood", "+15 XP", "Tool worn"}) Services.ShowFloatingText(text);
  EXPECT_EQ(FloatingTexts(), Texts{}) << "even the first waits for the next frame";
  // Three requests take the counter from -1 to 2, and the waits are 0, 0.5 and 1 second.
  EXPECT_EQ(player().NbFloatingText, 2);

  struct Step {
    double Until;  // seconds since the request
    Texts Shown;
    int32_t InFlight;
  };
  // Each row gives the state just before or just after a change. The second text comes at about
  // 0.5 s and leaves at about 4.5 s, so it is missing at 0.49, present at 0.52 and gone at 4.53.
  // The counter falls when a text appears and not when it leaves, so it is back at -1 while texts
  // are still on screen.
  const Step steps[] = {
      {0.02, {"+1 Wood"}, 1},
      {0.49, {"+1 Wood"}, 1},
      {0.52, {"+1 Wood", "+15 XP"}, 0},
      {1.02, {"+1 Wood", "+15 XP", "Tool worn"}, -1},
      {4.03, {"+15 XP", "Tool worn"}, -1},
      {4.53, {"Tool worn"}, -1},
      {5.03, {}, -1},
  };
  double now = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Until);
    // The times in the table count from the request, so only the difference is run: 0.47 s between
    // the first two rows.
    Seconds(step.Until - now);
    now = step.Until;
    EXPECT_EQ(FloatingTexts(), step.Shown);
    EXPECT_EQ(player().NbFloatingText, step.InFlight);
  }
}

TEST_F(WidgetsTest, ALaterTextWaitsBehindTheTextsStillWaitingCountedFromItsOwnRequest) {
  for (const char* text : {"a", "b", "c"}) Services.ShowFloatingText(text);
  Seconds(0.2);  // "a" is shown, "b" and "c" still wait
  // With "b" and "c" waiting, this request brings the counter to 2 and so waits a full second from
  // now: it is due at 1.2 s, not half a second after "c" at 1.5 s.
  Services.ShowFloatingText("d");
  Seconds(0.98);
  EXPECT_EQ(FloatingTexts(), (Texts{"a", "b", "c"}));
  Seconds(0.04);  // 1.02 s after its own request
  EXPECT_EQ(FloatingTexts(), (Texts{"a", "b", "c", "d"}));
}

TEST_F(WidgetsTest, ATextDroppedWithItsRunnerGivesItsPlaceBack) {
  Services.ShowFloatingText("first");
  engine::GameObject& holder = Game().CreateObject("LeavingScreen");
  // The circle serves only as a component that can run the routine, so that destroying its object
  // stops the routine during its wait.
  auto& runner = holder.AddComponent<LoadingCircle>();
  runner.StartRoutine(FloatingTextQueue::DoSetFloatingText(Session(), "never shown"));  // waits half a second
  EXPECT_EQ(player().NbFloatingText, 1);
  holder.Destroy();
  Frames(2);
  EXPECT_EQ(FloatingTexts(), Texts{"first"});
  // The two requests had raised the counter to 1; one text was shown and the other dropped, which
  // brings it back to -1. Without the second step "next" would wait half a second instead of a
  // frame.
  EXPECT_EQ(player().NbFloatingText, -1);
  Services.ShowFloatingText("next");
  Frames(1);
  EXPECT_EQ(FloatingTexts(), (Texts{"first", "next"})) << "the dropped text holds up nobody";
}

TEST_F(WidgetsTest, TheLoadingCircleTurns200DegreesASecondWhateverTheFrameRate) {
  for (int framesPerSecond : {10, 60, 144}) {
    SCOPED_TRACE(framesPerSecond);
    engine::GameObject& circle = Game().CreateObject("Circle", &Object("UICanvas"));
    circle.AddComponent<LoadingCircle>();
    Frames(1);  // its first update
    const float start = circle.Rect.Rotation;
    // One simulated second at every rate: ten steps of 20 degrees, or 144 steps of about 1.39.
    for (int i = 0; i < framesPerSecond; ++i) Game().Step(1.0 / framesPerSecond);
    EXPECT_NEAR(circle.Rect.Rotation - start, 200.0f, 0.01f);
    circle.Destroy();
    Frames(1);
  }
}

// One action that reaches two levels (an enchanted craft crossing two thresholds) shows both pop-ups, each
// for its time, the second after the first.
TEST_F(WidgetsTest, PopUpsQueueEachForItsTime) {
  const std::string popup = "GlobalDatas/AchievementPopup";
  Services.ShowAchievementPopup("first", 10);
  Services.ShowAchievementPopup("second", 10);
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(TextAt(popup + "/Text"), "first");
  // The pop-ups last 10 s each, so the checks fall at 9.9 and 10.1 s for the first, then at 19.9
  // and 20.1 s for the second.
  Seconds(9.9);
  EXPECT_EQ(TextAt(popup + "/Text"), "first");
  Seconds(0.2);
  EXPECT_TRUE(Shown(popup)) << "the first one's hide shows the second";
  EXPECT_EQ(TextAt(popup + "/Text"), "second");
  Seconds(9.8);
  EXPECT_TRUE(Shown(popup));
  Seconds(0.2);
  EXPECT_FALSE(Shown(popup));
  Services.ShowAchievementPopup("third", 10);
  EXPECT_TRUE(Shown(popup)) << "the queue starts again";
  EXPECT_EQ(TextAt(popup + "/Text"), "third");
}

TEST_F(WidgetsTest, AReachedLevelPopsUpWithItsTitleAndText) {
  player().TutorialStep = 3;
  player().NbCrownsWon = 150;
  PlayerData::UpdateCrowns(Session(), true, 450);
  EXPECT_TRUE(Shown("GlobalDatas/AchievementPopup"));
  EXPECT_EQ(TextAt("GlobalDatas/AchievementPopup/Text"),
            "[AchievementUnlocked]\n\"[AchievementsGlobal]\"\n[AchievementsCrowns]");
  EXPECT_EQ(TextAt("UICanvas/Header/Crowns/Text"), std::to_string(player().Crowns));
}

TEST_F(WidgetsTest, TheLootStripUsesTheFirstHiddenPlaceAfterTheFirstAndHidesItLater) {
  engine::GameObject& strip = Object("UICanvas/ChestLoots");
  // With place 1 taken, the item must go to place 2, although place 0 is hidden as well.
  strip.Child(1)->SetActive(true);  // still shown from an earlier addition
  Chest::AddItem(Session(), OneHandWeapon(2), 1, 120, Elements::Fire, 3);
  engine::GameObject& used = *strip.Child(2);
  ASSERT_TRUE(used.ActiveSelf());
  ItemSlot& slot = *used.GetComponent<ItemSlot>();
  EXPECT_EQ(slot.Item->Name, "T2_ONEHAND_WEAPON");
  EXPECT_EQ(slot.Text->GetComponent<engine::Text>()->Content(), "120P3");
  EXPECT_EQ(slot.OwnedEntry(), nullptr) << "the strip keeps a copy, never the chest's entry";
  EXPECT_FALSE(strip.Child(0)->ActiveSelf());
  // Place 2 hides after 3 s, so it is looked at after 2.95 and 3.05 s.
  Seconds(2.95);
  EXPECT_TRUE(used.ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(used.ActiveSelf()) << "2 + 0.5 x 2 seconds after the addition";

  // Place 0 is left hidden on purpose: the answer must still be that no place is free.
  for (size_t i = 1; i < strip.ChildCount(); ++i) strip.Child(i)->SetActive(true);
  EXPECT_EQ(Services.FirstFreeLootSlot(), std::nullopt);
}

TEST_F(WidgetsTest, ALootStripPlaceSaysWhatItHoldsAndKeepsOneCaptionWhenShownAgain) {
  engine::GameObject& strip = Object("UICanvas/ChestLoots");
  // Goes through all the children instead of using Find, which hands back a single object and
  // would miss a second caption left from an earlier item.
  const auto captionsOf = [](const engine::GameObject& place) {
    std::vector<std::string> captions;
    for (size_t i = 0; i < place.ChildCount(); ++i)
      if (place.Child(i)->Name() == "Caption") captions.push_back(place.Child(i)->GetComponent<engine::Text>()->Content());
    return captions;
  };
  Chest::AddItem(Session(), OneHandWeapon(2), 1, 120, Elements::Fire, 3);
  engine::GameObject& used = *strip.Child(1);
  ASSERT_TRUE(used.ActiveSelf());
  EXPECT_EQ(captionsOf(used), std::vector<std::string>{ItemDescription::NameOf(OneHandWeapon(2))});
  ASSERT_NE(used.Find("CaptionPlate"), nullptr) << "over the map the caption lies on a dark plate";
  EXPECT_FALSE(used.Find("Caption")->GetComponent<engine::Text>()->Wrap) << "one line, as wide as the tile";

  // Hiding the place by hand frees it at once, so the next item lands on the same object and must
  // replace its caption.
  used.SetActive(false);
  const Item wood = WoodBase();
  Chest::AddItem(Session(), wood, 3, 0, std::nullopt, 0);
  ASSERT_TRUE(used.ActiveSelf()) << "the same place again";
  EXPECT_EQ(captionsOf(used), std::vector<std::string>{ItemDescription::NameOf(wood)});
  EXPECT_EQ(used.Find("Caption")->GetComponent<engine::Text>()->Content(), ItemDescription::NameOf(wood));
}

}  // namespace
}  // namespace game::testing
