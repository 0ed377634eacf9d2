// The tavern's rules on a virtual clock: the offers of a city, hiring, missions, collecting, and the renewal,
// timed or bought, with the refusals that must change nothing.
#include "game/companions/tavern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/clock.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/records/enum_names.h"
#include "tests/game/progression/progression_test.h"
#include "tests/game/support/test_items.h"

namespace game::testing {
namespace {

// The clock's starting point, in seconds. It is far above zero, so real departure times cannot be
// confused with the marks 0 and -1 in StartTimestamp.
constexpr double Start = 1'800'000'000;

// Gives each test a city, a catalogue with the resources and tokens the tavern looks up by name,
// and a clock that moves only when told to.
class TavernTest : public ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    engine::InstallClock(&Clock);
    // A fixed seed makes the draws repeat from run to run, which the tests that expect a full set
    // of drawn values depend on.
    Utils::SeedRandom(14);
    int32_t id = 500;
    // Adds the resources companions bring back, named like T1_MINERAL_BASE. The kind must be the
    // name of an ItemSubtypes member, as the lookup result is dereferenced unchecked.
    for (const char* kind : {"Mineral", "Wood", "Leather"})
      for (int32_t tier = 1; tier <= 6; ++tier)
        Session().Catalogue().Database.push_back(
            MakeItem(id++, "T" + std::to_string(tier) + "_" + Upper(kind) + "_BASE", ItemTypes::Resource,
                     *EnumFromName<ItemSubtypes>(kind), tier, true));
    // The tokens take their names from Tavern::TokenName, so the catalogue agrees with what hiring
    // looks for.
    for (const char* element : {"Fire", "Ice", "Lightning", "Earth"})
      for (int32_t tier = 1; tier <= 6; ++tier)
        Session().Catalogue().Database.push_back(
            MakeItem(id++, Tavern::TokenName(tier, *EnumFromName<Elements>(element)), ItemTypes::Companion,
                     *EnumFromName<ItemSubtypes>(element), tier, true));
    player().NbChestSlotsUnlocked = 20;
    // A renewal costs 50, so 200 crowns cover it and a later balance of 150 shows that it was
    // charged once.
    player().Crowns = 200;
    // Tier 1 limits the offers to tier 1, so tests can name the token and the gain without looking
    // at the draw.
    for (SpecializationTypes type : {SpecializationTypes::Mineral, SpecializationTypes::Wood, SpecializationTypes::Leather})
      player().SpecializationsTier.Set(type, 1);
    StandIn(Elements::Fire);
  }
  // The installed clock is a member of the fixture, so it must be taken out before the fixture is
  // destroyed.
  void TearDown() override {
    engine::InstallClock(nullptr);
    ProgressionTest::TearDown();
  }

  static std::string Upper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
  }
  // Offers are kept per city, so a test that needs fresh ones passes another id.
  void StandIn(Elements element, int32_t cityId = 1) { player().CurrentCity = City(cityId, {cityId, cityId}, element); }
  // Needs a current city, because the token's element is read from it.
  void GiveTokens(int32_t tier, int32_t nb) {
    Chest::AddItem(Session(), Tavern::TokenName(tier, player().CurrentCity->Element), nb, 0, std::nullopt, 0);
  }
  int32_t Now() const { return Utils::GetTimestamp(); }
  // The pointers lead to the companions on the record, so writing through them changes the player.
  // A renewal may replace those companions, so tests call this again instead of keeping a pointer.
  std::vector<Companion*> Offers() { return PlayerData::GetCompanions(Session()); }

  engine::VirtualClock Clock{Start};
};

TEST_F(TavernTest, FirstRenewalMakesTwoOffersOfTheCitysKindWithinTheDrawnRanges) {
  struct Case {
    Elements Element;
    ItemSubtypes Kind;
  };
  for (const Case c : {Case{Elements::Fire, ItemSubtypes::Mineral}, Case{Elements::Ice, ItemSubtypes::Mineral},
                       Case{Elements::Earth, ItemSubtypes::Wood}, Case{Elements::Lightning, ItemSubtypes::Leather}}) {
    // Using the element's value as the id makes four different cities, and their offers add up to
    // the eight checked at the end.
    StandIn(c.Element, static_cast<int32_t>(c.Element));
    Tavern::ResetCompanions(Session());
    ASSERT_EQ(Offers().size(), 2u) << EnumName(c.Element);
    for (const Companion* companion : Offers()) {
      EXPECT_EQ(companion->ItemSubtype, c.Kind) << EnumName(c.Element);
      EXPECT_EQ(companion->Tier, 1) << "a tier-1 specialization only brings tier-1 companions";
      // Durations are whole hours from 3 to 6, that is 10800 to 21600 seconds.
      EXPECT_EQ(companion->Time % 3600, 0);
      EXPECT_GE(companion->Time, 3 * 3600);
      EXPECT_LE(companion->Time, 6 * 3600);
      EXPECT_GE(companion->NbRessources, 5);
      EXPECT_LE(companion->NbRessources, 10);
      // StartTimestamp doubles as the state: -1 is not on a mission, a departure time is away, and
      // 0 is back with the gain waiting.
      EXPECT_EQ(companion->StartTimestamp, -1);
      EXPECT_FALSE(companion->IsDone);
    }
  }
  EXPECT_EQ(player().Companions.size(), 8u) << "each city keeps its own offers";
  EXPECT_EQ(player().LastTavernResetTimestamp, Now());
}

TEST_F(TavernTest, TheShownRangeHoldsTheRealCountAndIsDrawnOncePerOffer) {
  std::set<int32_t> belows, aboves;
  for (int round = 0; round < 60; ++round) {
    // Moves time on, so that the renewals in this loop have different timestamps.
    Clock.Advance(60);
    Tavern::ResetCompanions(Session());
    for (size_t index = 0; index < Offers().size(); ++index) {
      const Companion& offer = *Offers()[index];
      const Tavern::ResourceRange range = Tavern::ShownRange(Session(), offer, index);
      // The real count lies strictly inside the range, 1 to 3 from either end. For 7 resources,
      // the lower bound is 4 to 6 and the upper 8 to 10.
      EXPECT_GE(range.Below, offer.NbRessources - 3);
      EXPECT_LE(range.Below, offer.NbRessources - 1);
      EXPECT_GE(range.Above, offer.NbRessources + 1);
      EXPECT_LE(range.Above, offer.NbRessources + 3);
      const Tavern::ResourceRange again = Tavern::ShownRange(Session(), offer, index);
      EXPECT_EQ(again.Below, range.Below) << "the same offer shows the same range";
      EXPECT_EQ(again.Above, range.Above) << "the same offer shows the same range";
      belows.insert(offer.NbRessources - range.Below);
      aboves.insert(range.Above - offer.NbRessources);
    }
  }
  // 60 renewals of two offers give 120 draws, enough for the three distances to turn up on both
  // sides.
  EXPECT_EQ(belows, (std::set<int32_t>{1, 2, 3})) << "renewals draw every spread";
  EXPECT_EQ(aboves, (std::set<int32_t>{1, 2, 3})) << "renewals draw every spread";
}

TEST_F(TavernTest, TiersAreDrawnUpToTheCitysSpecializationTier) {
  // Mineral is the kind a Fire city offers, so this is the tier that limits the draw here.
  player().SpecializationsTier.Set(SpecializationTypes::Mineral, 3);
  std::set<int32_t> tiers;
  for (int round = 0; round < 40; ++round) {
    Tavern::ResetCompanions(Session());
    for (const Companion* companion : Offers()) tiers.insert(companion->Tier);
  }
  EXPECT_EQ(tiers, (std::set<int32_t>{1, 2, 3}));
}

// Follows one companion through its states: offered at -1, away with a departure time, back at 0,
// then -1 again with IsDone set.
TEST_F(TavernTest, HireMissionReturnAndCollect) {
  Tavern::ResetCompanions(Session());
  GiveTokens(Offers()[0]->Tier, 1);
  ASSERT_TRUE(Tavern::Hire(Session(), *Offers()[0]));
  EXPECT_EQ(Offers()[0]->StartTimestamp, Now());
  EXPECT_TRUE(player().ChestItems.empty()) << "the one token was spent";
  EXPECT_TRUE(PlayerData::IsCompanionActive(Session()));
  const int32_t time = Offers()[0]->Time;
  const int32_t nb = Offers()[0]->NbRessources;

  // One second short of the duration. A 3-hour mission is still under way at 10799 seconds and
  // over at 10800.
  Clock.Advance(time - 1);
  EXPECT_FALSE(Tavern::EndMissions(Session(), Now()));
  EXPECT_TRUE(Tavern::IsMissionUnderWay(*Offers()[0], Now()));
  EXPECT_FALSE(Tavern::CollectGain(Session(), *Offers()[0])) << "nothing to collect before the return";
  Clock.Advance(1);
  EXPECT_FALSE(Tavern::IsMissionUnderWay(*Offers()[0], Now())) << "the map's loader goes as the time runs out";
  // The return is noticed by EndMissions, which gives true on the call that brings the companion
  // back and sets the start time to 0.
  EXPECT_TRUE(Tavern::EndMissions(Session(), Now()));
  EXPECT_EQ(Offers()[0]->StartTimestamp, 0);
  EXPECT_FALSE(PlayerData::IsCompanionActive(Session()));

  ASSERT_TRUE(Tavern::CollectGain(Session(), *Offers()[0]));
  EXPECT_EQ(Offers()[0]->StartTimestamp, -1);
  EXPECT_TRUE(Offers()[0]->IsDone);
  ASSERT_EQ(player().ChestItems.size(), 1u);
  EXPECT_EQ(player().ChestItems[0].Item.Name, "T1_MINERAL_BASE");
  EXPECT_EQ(player().ChestItems[0].Nb, nb);
  EXPECT_FALSE(Tavern::CollectGain(Session(), *Offers()[0])) << "a gain is collected once";
  // The unchanged count shows that the refused second collection added nothing.
  EXPECT_EQ(player().ChestItems[0].Nb, nb);
}

TEST_F(TavernTest, RefusalsChangeNothing) {
  Tavern::ResetCompanions(Session());
  GiveTokens(2, 3);  // tokens of another tier do not hire a tier-1 companion
  // A copy of the whole player, so the comparison also catches side effects outside the crowns and
  // the chest.
  const Player before = player();
  EXPECT_FALSE(Tavern::Hire(Session(), *Offers()[0]));
  EXPECT_EQ(player(), before);

  // One crown below the price of 50.
  player().Crowns = 49;
  const Player poor = player();
  EXPECT_FALSE(Tavern::BuyRenewal(Session()));
  EXPECT_EQ(player(), poor);
  // One message per refusal, in the order of the two attempts.
  EXPECT_EQ(Services.Messages(), (std::vector<std::string>{"[NoCompanionToken]", "[NoMoney]"}));
  EXPECT_EQ(Services.RecordChanges, 0);
}

TEST_F(TavernTest, ARenewalKeepsTheCompanionsAwayAndFillsBackToTwo) {
  Tavern::ResetCompanions(Session());
  GiveTokens(1, 1);
  ASSERT_TRUE(Tavern::Hire(Session(), *Offers()[0]));
  // Copied by value, because the renewal may move or replace the companion that the pointer leads
  // to.
  const Companion away = *Offers()[0];
  // Without this minute the renewal would share the first one's timestamp, and the check on
  // LastTavernResetTimestamp could not tell whether it was updated.
  Clock.Advance(60);

  ASSERT_TRUE(Tavern::BuyRenewal(Session()));
  EXPECT_EQ(player().Crowns, 150);
  ASSERT_EQ(Offers().size(), 2u);
  EXPECT_EQ(*Offers()[0], away) << "the one on a mission stays, in its place";
  EXPECT_EQ(Offers()[1]->StartTimestamp, -1);
  EXPECT_EQ(player().LastTavernResetTimestamp, Now());
  // A bought renewal restarts the full waiting time, just as a timed one does.
  EXPECT_EQ(Tavern::RenewalSecondsLeft(Session(), Now()), Tavern::SecondsEveryReset);
}

TEST_F(TavernTest, ASavedCityWithOneCompanionAwayIsRenewedToTwo) {
  Companion away(1, ItemSubtypes::Mineral, 3 * 3600, 7, *player().CurrentCity);
  // 100 seconds into a 3-hour mission, so the companion is still away when the city is renewed and
  // just one new offer is needed.
  away.StartTimestamp = Now() - 100;
  player().Companions = {away};
  Tavern::ResetCompanions(Session());
  ASSERT_EQ(Offers().size(), 2u);
  EXPECT_EQ(*Offers()[0], away);
  EXPECT_EQ(Offers()[1]->StartTimestamp, -1);
}

TEST_F(TavernTest, ABoughtRenewalWhileBothAreAwayIsRefusedWithoutTakingCrowns) {
  Tavern::ResetCompanions(Session());
  GiveTokens(1, 2);
  ASSERT_TRUE(Tavern::Hire(Session(), *Offers()[0]));
  ASSERT_TRUE(Tavern::Hire(Session(), *Offers()[1]));
  Offers()[1]->StartTimestamp = 0;  // one back with its gain waiting counts as away too
  const Player before = player();
  EXPECT_FALSE(Tavern::BuyRenewal(Session()));
  // The player has 200 crowns, so the refusal comes from the lack of a free place among the two
  // and not from the price.
  EXPECT_EQ(player(), before);
  EXPECT_EQ(Services.Messages(), std::vector<std::string>{"[CompanionAllAway]"});
}

TEST_F(TavernTest, CollectingIntoAFullChestSaysWhatDidNotFitAndKeepsTheGain) {
  Tavern::ResetCompanions(Session());
  // Puts the companion straight into the "back with its gain" state, without playing the mission.
  Offers()[0]->StartTimestamp = 0;
  player().NbChestSlotsUnlocked = 1;
  GiveTokens(3, 1);  // fills the one place
  const Player before = player();
  EXPECT_FALSE(Tavern::CollectGain(Session(), *Offers()[0]));
  // The start time is still 0 after the refusal, so the gain can be collected once there is room.
  EXPECT_EQ(player(), before);
  const std::string expected = "[CompanionGainNoRoom] " + std::to_string(Offers()[0]->NbRessources) + " [Mineral] T1";
  EXPECT_EQ(Services.Messages(), std::vector<std::string>{expected});

  Chest::AddItem(Session(), "T1_MINERAL_BASE", 1, 0, std::nullopt, 0);  // a stack already held always takes more
  // Two places for two stacks leave none free, so the collection below can succeed only by adding
  // to the mineral stack.
  player().NbChestSlotsUnlocked = 2;
  EXPECT_TRUE(Tavern::CollectGain(Session(), *Offers()[0]));
}

// The limit of 600 is inclusive. What opens the tavern is the best power ever reached, and the
// last row shows that a current power of 650 first raises a best of 100 and then opens it.
TEST_F(TavernTest, TheTavernOpensAtSixHundredBestPower) {
  struct Case {
    int32_t Best;
    int32_t Equipped;
    bool Open;
    int32_t BestAfter;
  };
  for (const Case c : {Case{599, 0, false, 599}, Case{600, 0, true, 600}, Case{100, 0, false, 100},
                       Case{100, 650, true, 650}}) {
    // The player is shared by the rows, so both inputs are written again for each one.
    player().MaxPowerReached = c.Best;
    Achievements.Power = c.Equipped;
    EXPECT_EQ(Tavern::UpdateUnlock(Session()), c.Open) << c.Best << " best, " << c.Equipped << " now";
    EXPECT_EQ(player().MaxPowerReached, c.BestAfter);
  }
}

TEST_F(TavernTest, NoTavernOffTheCities) {
  // The fixture put the player in a city, so it has to be taken away. A renewal then adds no
  // companions, and asking for the offers gives an empty list.
  player().CurrentCity.reset();
  Tavern::ResetCompanions(Session());
  EXPECT_TRUE(player().Companions.empty());
  EXPECT_TRUE(PlayerData::GetCompanions(Session()).empty());
}

}  // namespace
}  // namespace game::testing
