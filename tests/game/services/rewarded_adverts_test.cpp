// Rewarded adverts on the Shop screen with the game's own provider: an advert finished, skipped or failed,
// the day's five, and a reward that arrives after the Shop screen is gone.
#include <gtest/gtest.h>

#include "engine/platform/error_log.h"
#include "engine/ui/button.h"
#include "game/core/utils.h"
#include "game/records/player.h"
#include "game/services/advert_card.h"
#include "game/services/advert_rewards.h"
#include "game/services/rewarded_ad_button.h"
#include "game/services/service_providers.h"
#include "game/services/service_settings.h"
#include "game/ui/global_datas_component.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

class RewardedAdvertsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    EnterWorld();
    // A failed fatal check in SetUp makes GoogleTest skip the test body, so no test runs on a
    // world that did not start.
    ASSERT_TRUE(Handles().Globals->HasStarted());
    OpenShop();
  }
  void TearDown() override {
    // The setting is reached through the session, so it is put back before the fixture is taken
    // down. TearDown also runs after a test that stopped early.
    ServiceProviders::Of(Session()).Settings.AdvertFailure = false;
    ServicesTest::TearDown();
  }
  void OpenShop() {
    ASSERT_TRUE(Game().LoadScene("Shop"));
    Frames(1);
  }
  bool ButtonPressable() { return Object(AdButtonPath).GetComponent<engine::Button>()->Interactable; }
  // The defaulted comparison covers all four numbers, so comparing a purse with an earlier one
  // also shows that nothing else in it moved.
  struct Purse {
    int32_t ActionPoints, Crowns, Watched, TotalWatched;
    bool operator==(const Purse&) const = default;
  };
  Purse Now() {
    const Player& player = Session().Record();
    return {player.ActionPoints, player.Crowns, player.NbAdsWatched, player.NbTotalAdsWatched};
  }

  static constexpr const char* AdButtonPath = "ShopCanvas/RewardedAdButton";
};

TEST_F(RewardedAdvertsTest, AnAdvertWatchedToTheEndIsRewarded) {
  EXPECT_EQ(TextAt(AdButtonPath + std::string("/NbAdsLeftText")), "5 X");
  ASSERT_TRUE(ButtonPressable());
  const Purse before = Now();
  Press(AdButtonPath);
  ASSERT_TRUE(Exists("AdvertCard"));
  EXPECT_FALSE(ButtonPressable()) << "one advert at a time";
  EXPECT_FALSE(Shown("AdvertCard/SkipButton"));
  Seconds(16);
  EXPECT_FALSE(Exists("AdvertCard"));
  // The third number is a plain 1 because the day began with none watched, as the label "5 X"
  // showed. The other three are counted from the purse taken before the advert.
  EXPECT_EQ(Now(), (Purse{before.ActionPoints + 5, before.Crowns + 10, 1, before.TotalWatched + 1}));
  EXPECT_EQ(Services.Messages.back(), Utils::GetTranslationText("GainAd").value());
  EXPECT_EQ(TextAt(AdButtonPath + std::string("/NbAdsLeftText")), "4 X");
  EXPECT_TRUE(ButtonPressable());
}

TEST_F(RewardedAdvertsTest, ASkippedOrFailedAdvertGivesNothing) {
  const Purse before = Now();
  Press(AdButtonPath);
  Seconds(2);
  EXPECT_FALSE(Shown("AdvertCard/SkipButton")) << "a skip only after five seconds";
  // Together with the two seconds above this makes six, just past the five after which the skip
  // button shows.
  Seconds(4);
  Press("AdvertCard/SkipButton");
  Frames(1);
  EXPECT_FALSE(Exists("AdvertCard"));
  EXPECT_EQ(Now(), before);

  ServiceProviders::Of(Session()).Settings.AdvertFailure = true;
  // The result is dropped on purpose: it clears out earlier lines, so that the log taken below
  // belongs to this advert.
  engine::ErrorLog::TakeRecent();
  Press(AdButtonPath);
  EXPECT_FALSE(Exists("AdvertCard"));
  EXPECT_EQ(Now(), before);
  const auto log = engine::ErrorLog::TakeRecent();
  EXPECT_NE(std::find(log.begin(), log.end(), "The ad did not finish due to an error."), log.end());
}

TEST_F(RewardedAdvertsTest, TheRewardArrivesAfterTheShopIsGone) {
  const Purse before = Now();
  Press(AdButtonPath);
  // The scene is changed while the advert is still running, so the button that started it is gone
  // when the reward falls due.
  ASSERT_TRUE(Game().LoadScene("World"));
  Frames(1);
  EXPECT_FALSE(Exists(AdButtonPath));
  Seconds(16);
  EXPECT_EQ(Now().Crowns, before.Crowns + 10);
  EXPECT_EQ(Now().Watched, 1);
}

TEST_F(RewardedAdvertsTest, TheDaysFiveRefuseShowingAndRewarding) {
  // The label shows five less the adverts watched: 2 leaves "3 X" and 5 leaves "0 X". A frame has
  // to run after each change before the button shows it.
  Session().Record().NbAdsWatched = 2;
  Frames(1);
  EXPECT_EQ(TextAt(AdButtonPath + std::string("/NbAdsLeftText")), "3 X");
  Session().Record().NbAdsWatched = 5;
  Frames(1);
  EXPECT_EQ(TextAt(AdButtonPath + std::string("/NbAdsLeftText")), "0 X");
  EXPECT_FALSE(ButtonPressable()) << "even with an advert ready";
  // Called directly, since a button that cannot be pressed would hide whether the method itself
  // keeps to the limit.
  Object(AdButtonPath).GetComponent<RewardedAdButton>()->ShowRewardedVideo();
  EXPECT_FALSE(Exists("AdvertCard"));

  const Purse before = Now();
  // Reports a finished advert without showing one, which tests the limit on the rewarding side,
  // apart from the button's.
  ServiceProviders::Of(Session()).Rewards.OnAdvertFinished("rewardedVideo", AdvertResult::Finished);
  EXPECT_EQ(Now(), before) << "an advert ending past the day's five is not rewarded";

  Session().Record().NbAdsWatched = 0;  // the daily reset
  Frames(1);
  EXPECT_TRUE(ButtonPressable());
}

}  // namespace
}  // namespace game::testing
