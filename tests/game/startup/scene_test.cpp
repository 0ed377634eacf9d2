// Changing screens from the kept menu bar, reloading, the dungeon button, the shop's tutorial step and the
// loading screen, on the world of a real start-up.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/utils.h"
#include "game/ui/progress_bar.h"
#include "game/ui/scene.h"
#include "tests/game/startup/startup_fixture.h"

namespace game::testing {
namespace {

// Drives screen changes as a player would, by clicking the kept menu bar, and also through direct
// calls to Scene. After each change the tests compare the active screen with the menu borders, the
// panels and the quest steps recorded by the fixture's services. Handles to a screen's objects
// tell a reload from a screen left alone, because they turn empty when the object is destroyed.
// The loader tests count frames at 60 per second, so 180 frames make up its 3 second minimum.
const std::vector<std::string> MenuScreens{"World", "Craft", "Player", "Dungeon", "Shop", "Option"};

class SceneTest : public StartupTest {
 protected:
  // The base set-up must come first, as EnterWorld relies on it. Every test then begins on the
  // World screen with start-up behind it.
  void SetUp() override {
    StartupTest::SetUp();
    EnterWorld();
  }
  // The frame after the click lets the requested change take effect, so callers can check the
  // screen at once.
  void Press(const std::string& screen) {
    Object("UICanvas/MenuBar/" + screen + "Button").GetComponent<engine::Button>()->Click();
    Frames(1);
  }
  // The screens whose menu button shows its border.
  std::vector<std::string> MarkedButtons() {
    // The result follows the order of MenuScreens. Comparing the whole list catches an old border
    // left on as well as a new one not shown.
    std::vector<std::string> marked;
    for (const std::string& screen : MenuScreens)
      if (Object("UICanvas/MenuBar/" + screen + "Button/Border").GetComponent<engine::Image>()->Enabled())
        marked.push_back(screen);
    return marked;
  }
  bool CanvasEnabled(const std::string& name) { return Object(name).GetComponent<engine::Canvas>()->Enabled(); }
  // The loader must exist, so tests assert its handle before calling this.
  std::string LoaderText(const std::string& path) {
    return Handles().Loader->Find(path)->GetComponent<engine::Text>()->Content();
  }
};

TEST_F(SceneTest, TheBorderFollowsEveryMenuLoad) {
  EXPECT_EQ(MarkedButtons(), std::vector<std::string>{"World"});
  struct Step {
    std::string Pressed;
    std::string Shown;
  };
  // Option comes twice to show that pressing the button of the shown screen keeps its border;
  // World comes last to check the way back.
  for (const Step& step : {Step{"Craft", "Craft"}, Step{"Player", "Player"}, Step{"Option", "Option"},
                           Step{"Option", "Option"}, Step{"World", "World"}}) {
    SCOPED_TRACE(step.Pressed);
    Press(step.Pressed);
    EXPECT_EQ(Game().ActiveSceneName(), step.Shown);
    EXPECT_EQ(MarkedButtons(), std::vector<std::string>{step.Shown});
    EXPECT_EQ(Handles().MarkedScreen, step.Shown);
  }
}

TEST_F(SceneTest, EveryMenuScreenLoadsWithItsTranslatedTitleAndTheMenuBar) {
  // World and Dungeon are left out: the first has no title and the second cannot be opened without
  // a city. The loop variable is a std::string because the paths below are built by joining it
  // with literals.
  for (const std::string screen : {"Craft", "Player", "Shop", "Option"}) {
    SCOPED_TRACE(screen);
    Press(screen);
    ASSERT_EQ(Game().ActiveSceneName(), screen);
    // The player screen is titled with the player's power.
    const std::string title = screen == "Player" ? "PlayerCanvas/TitleBox/TitleText" : screen + "Canvas/Title";
    const std::string expected = Utils::GetTranslationText(screen == "Player" ? "Power" : screen).value();
    // Only the beginning is compared, as long as the expected text, because a title may go on
    // after the translated word, as with the amount of power.
    EXPECT_EQ(Object(title).GetComponent<engine::Text>()->Content().substr(0, expected.size()), expected);
    EXPECT_TRUE(Object("UICanvas/MenuBar").ActiveInHierarchy());
  }
  // The world screen shows its map, with no title over it.
  Press("World");
  ASSERT_EQ(Game().ActiveSceneName(), "World");
  EXPECT_TRUE(Object("UICanvas/MenuBar").ActiveInHierarchy());
  Scene::LoadSceneHelper("Companion", false);
  Frames(1);
  EXPECT_EQ(Object("CompanionCanvas/Title").GetComponent<engine::Text>()->Content(),
            Utils::GetTranslationText("Companion").value());
  EXPECT_EQ(MarkedButtons(), std::vector<std::string>{}) << "the companion screen has no menu button";

  ASSERT_TRUE(Game().LoadScene("Menu"));
  EXPECT_EQ(Object("MenuCanvas/Title").GetComponent<engine::Text>()->Content(), "Tierlands");
}

TEST_F(SceneTest, PressingTheButtonOfTheShownScreenOnlyClosesThePanels) {
  // Everything the press should close is opened first and a farm slot is chosen, so that each
  // check below sees a real change.
  Services.ShowInfoPanel(InfoPanelRequest::Message("hello"));
  Object("ChestCanvas").GetComponent<engine::Canvas>()->SetEnabled(true);
  Object("AchievementsCanvas").GetComponent<engine::Canvas>()->SetEnabled(true);
  Object("UICanvas/BookPanel").SetActive(true);
  Session().Record().FarmSlotToPlant = 1;
  // The handle stays valid only as long as this very object lives; looking up WorldCanvas by name
  // would also find a reloaded copy.
  engine::Handle<engine::GameObject> worldContent = Object("WorldCanvas").Self();

  Press("World");
  EXPECT_FALSE(CanvasEnabled("InfoPanelCanvas"));
  EXPECT_FALSE(CanvasEnabled("ChestCanvas"));
  EXPECT_FALSE(CanvasEnabled("AchievementsCanvas"));
  EXPECT_FALSE(Object("UICanvas/BookPanel").ActiveSelf());
  EXPECT_FALSE(Session().Record().FarmSlotToPlant);
  EXPECT_TRUE(worldContent) << "the world screen was reloaded";
}

TEST_F(SceneTest, LoadSceneHelperReloadsTheShownScreenOnlyWhenForced) {
  Press("Craft");
  // The same handle serves both halves: it must survive the unforced call and be empty after the
  // forced one, although Craft is the active screen each time.
  engine::Handle<engine::GameObject> before = Object("CraftCanvas").Self();
  Scene::LoadSceneHelper("Craft", false);
  Frames(1);
  EXPECT_TRUE(before);
  Scene::LoadSceneHelper("Craft", true);
  Frames(1);
  EXPECT_FALSE(before);
  EXPECT_EQ(Game().ActiveSceneName(), "Craft");
  EXPECT_EQ(MarkedButtons(), std::vector<std::string>{"Craft"});
}

TEST_F(SceneTest, TheDungeonButtonNeedsACity) {
  Press("Dungeon");
  EXPECT_EQ(Game().ActiveSceneName(), "World");
  // Stops the test if no message came, since the next line reads the first one.
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0], Utils::GetTranslationText("DungeonInCity").value());
  EXPECT_EQ(MarkedButtons(), std::vector<std::string>{"World"});

  // The element and position play no part in the checks; having a current city is what lets the
  // same press through.
  Session().Record().CurrentCity = City(2, Cell(10, 3), Elements::Ice);
  Press("Dungeon");
  EXPECT_EQ(Game().ActiveSceneName(), "Dungeon");
  EXPECT_EQ(MarkedButtons(), std::vector<std::string>{"Dungeon"});
}

TEST_F(SceneTest, OpeningTheShopReportsTheFourthQuest) {
  EXPECT_TRUE(Services.QuestSteps.empty());
  Press("Shop");
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{4});
  Press("Shop");
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{4}) << "pressing it again reloads nothing";
}

TEST_F(SceneTest, TheLoaderFillsItsBarAndStaysAtLeastItsMinimumTime) {
  // The text before the comma names the screen to load and the rest is shown on the loader.
  Scene::LoadSceneAsynchronous("Craft,World Crafting...");
  ASSERT_TRUE(Handles().Loader);
  EXPECT_EQ(LoaderText("Text"), "World Crafting...");
  EXPECT_EQ(LoaderText("BackgroundBar/Text"), "0%");

  struct Sample {
    int Frames;  // since the load began
    const char* Percent;
    float Fraction;
  };
  int stepped = 0;
  // Frame counts divided by 180 give the fractions: 60 is a third, 90 a half and 171 is 0.95. All
  // lie below 180, so the world must still be shown.
  for (const Sample& sample : {Sample{60, "33%", 1 / 3.0f}, Sample{90, "50%", 0.5f}, Sample{171, "95%", 0.95f}}) {
    SCOPED_TRACE(sample.Frames);
    // Samples count from the start of the load, so only the difference is run: 60, then 30, then
    // 81 frames.
    Frames(sample.Frames - stepped);
    stepped = sample.Frames;
    ASSERT_TRUE(Handles().Loader);
    EXPECT_EQ(Game().ActiveSceneName(), "World");
    EXPECT_EQ(LoaderText("BackgroundBar/Text"), sample.Percent);
    const auto* bar = Handles().Loader->Find("BackgroundBar")->GetComponent<ProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->Fraction(), sample.Fraction, 0.001f);
  }

  // The screen changes once 3 seconds have passed and the background load is ready, after a frame at 100%.
  std::string lastPercent;
  // The background load takes an unknown time, so the loop waits for the change, for at most 3600
  // frames. The text is read before each frame, because the loader is gone once the screen has
  // changed.
  while (Game().ActiveSceneName() == "World" && stepped < 60 * 60) {
    lastPercent = LoaderText("BackgroundBar/Text");
    Frames(1);
    ++stepped;
  }
  EXPECT_EQ(Game().ActiveSceneName(), "Craft");
  EXPECT_GE(stepped, 180);
  EXPECT_EQ(lastPercent, "100%");
  EXPECT_FALSE(Handles().Loader);
  EXPECT_EQ(MarkedButtons(), std::vector<std::string>{"World"}) << "a load behind the loader marks no button";

  Scene::LoadSceneAsynchronous("Player,Loading...");
  // One frame short of 3 seconds, which fails if the second loader carried on from the first one's
  // elapsed time.
  Frames(179);
  EXPECT_EQ(Game().ActiveSceneName(), "Craft") << "a second load also lasts 3 seconds";
  for (int i = 0; i < 60 * 60 && Game().ActiveSceneName() == "Craft"; ++i) Frames(1);
  EXPECT_EQ(Game().ActiveSceneName(), "Player");
}

TEST_F(SceneTest, ALoaderForAScreenThatDoesNotExistGoesAwayAndTheScreenStays) {
  Scene::LoadSceneAsynchronous("Nowhere,Loading...");
  // Ten frames before the minimum time ends, the loader must still be up even though its screen
  // cannot be loaded. The loop after it then gives the loader up to 3600 frames to go away.
  Frames(170);
  EXPECT_TRUE(Handles().Loader);
  for (int i = 0; i < 60 * 60 && Handles().Loader; ++i) Frames(1);
  EXPECT_FALSE(Handles().Loader);
  EXPECT_EQ(Game().ActiveSceneName(), "World");
}

TEST_F(SceneTest, ALoadingTextWithoutCommaShowsNoText) {
  // Without a comma the whole text is taken as the screen's name, so the loader still appears but
  // has nothing to write.
  Scene::LoadSceneAsynchronous("Craft");
  ASSERT_TRUE(Handles().Loader);
  EXPECT_EQ(LoaderText("Text"), "");
}

}  // namespace
}  // namespace game::testing
