// Farm plots on the map, tapped as a player taps them: a plot's whole life with the prices across cities,
// ripening at exactly the grow time and after the app was closed, the tutorial's 30-second seed, the rows of
// the tap table, taps on another city's plots, the seed chance, and the binding of records to plot objects.
#include "engine/platform/error_log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/ui/progress_bar.h"
#include "game/world/farm_manager.h"
#include "game/world/world_manager.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

// The four cities stand in the order of the map's plots, three plots each: Ice has plots 1 to 3,
// Earth 4 to 6, Lightning 7 to 9 and Fire 10 to 12. The tests rely on this when they tap a plot by
// its number, so an identifier or element changed here changes which plot a record lands on.
const City Ice(1, Cell(7, 19), Elements::Ice);
const City Earth(2, Cell(0, 14), Elements::Earth);
const City Lightning(3, Cell(9, 4), Elements::Lightning);
const City Fire(4, Cell(2, -1), Elements::Fire);
constexpr int32_t IceSeedGrowth = 900;  // T1_ICE_SEED grows 1800: half of it

// The fixture builds a saved player, enters the world with it and taps plots by number. A tap that
// opens the info panel leaves a request with the recording services; the test reads its message
// and runs its button, which buys the plot or opens the seed choice. Growth depends on the device
// clock, so a test moves the clock and then runs a frame for the plot to notice.
class Farming : public WorldTest {
 protected:
  // A returning player in a city with crowns to spend and three Ice seeds.
  Player InCity(const City& city) {
    Player player = Returning(city.Position);
    player.CurrentCity = city;
    // A round sum well above any price here, so a test can write the crowns left as 10000 less
    // what was bought.
    player.Crowns = 10000;
    player.ChestItems.push_back(Entry("T1_ICE_SEED", 3));
    return player;
  }
  // Without an item the plot is owned but empty. A crop is given with start 0, a growing seed with
  // the second it was planted.
  FarmData Plot(const City& city, std::optional<std::string> item = std::nullopt, int32_t start = 0) {
    FarmData farm;
    farm.City = city;
    if (item) farm.Item = CatalogueItem(*item);
    farm.StartTimestamp = start;
    return farm;
  }
  void TapPlot(int number) { Run("press WorldCanvas/FarmSlots/FarmSlot" + std::to_string(number) + "\n"); }
  std::string PlotState(int number) {
    // Plots are numbered from 1 over the whole map, as their objects are, while the dump's array
    // starts at 0.
    return DumpWorld()["plots"][static_cast<rapidjson::SizeType>(number - 1)]["state"].GetString();
  }
  // Runs the action button of the info panel's last request.
  void PressInfoButton() {
    // A failed ASSERT leaves only this helper and the calling test goes on. It still keeps an
    // empty action from being called.
    ASSERT_TRUE(Services.LastRequest && Services.LastRequest->ButtonAction) << "the info panel offers no button";
    Services.LastRequest->ButtonAction();
  }
  // Sets the device clock alone (the app asleep or closed), to the middle of a second.
  void ClockAt(int32_t timestamp) { GameClock().SetUnixSeconds(timestamp + 0.25); }
  int32_t Units(const std::string& name) {
    const ItemData* entry = Chest::GetItemData(Session(), CatalogueItem(name));
    // No chest entry at all counts as zero units.
    return entry ? entry->Nb : 0;
  }
};

TEST_F(Farming, APlotIsBoughtPlantedRipenedAndHarvested) {
  Enter(InCity(Ice));
  Player& player = Session().Record();
  TapPlot(1);
  EXPECT_EQ(Services.Messages.back(), "This farm plot is locked. A new plot costs 200 crowns.");
  PressInfoButton();
  EXPECT_EQ(player.Crowns, 9800);
  EXPECT_EQ(PlotState(1), "empty");
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{1});

  TapPlot(1);
  EXPECT_EQ(Services.Messages.back(), "This plot is empty. Plant a seed of the city's element in it.");
  EXPECT_TRUE(Services.LastRequest->WithActionPoint);
  PressInfoButton();
  EXPECT_TRUE(Object("ChestCanvas").GetComponent<engine::Canvas>()->Enabled()) << "the seed choice opens";
  // The panel's button notes which plot is to be planted, as an index into FarmDatas and not a
  // plot number. PlantSeed reads it and clears it once the seed is in the ground.
  ASSERT_EQ(player.FarmSlotToPlant, std::optional<size_t>(0));
  FarmManager::PlantSeed(Session(), *Chest::GetItemData(Session(), CatalogueItem("T1_ICE_SEED")));
  // Read straight after planting, with no frame between, so it stands for the second the seed went
  // in.
  const int32_t planted = Utils::GetTimestamp();
  EXPECT_EQ(PlotState(1), "growing");
  EXPECT_EQ(DumpWorld()["plots"][0]["remaining"].GetInt(), IceSeedGrowth);
  // Planting costs one action point out of 24.
  EXPECT_EQ(player.ActionPoints, 23);
  EXPECT_EQ(Units("T1_ICE_SEED"), 2);
  EXPECT_EQ(player.NbPlantsByType.at(SpecializationTypes::Ice), 1);
  EXPECT_FALSE(player.FarmSlotToPlant.has_value());

  // One second before the end the plot must still be growing; the exact second of the grow time,
  // checked further down, makes it ripe.
  ClockAt(planted + IceSeedGrowth - 1);
  Frames(1);
  EXPECT_EQ(PlotState(1), "growing");
  EXPECT_EQ(Run("dump text WorldCanvas/FarmSlots/FarmSlot1/TimeText/Text\n"), "0:01\n") << "the short form fits the plot";
  const auto* bar = Object("WorldCanvas/FarmSlots/FarmSlot1/TimeText").GetComponent<ProgressBar>();
  ASSERT_NE(bar, nullptr) << "the time left has its bar";
  // 899 of 900 seconds have passed, so the bar stands at about 0.9989.
  EXPECT_NEAR(bar->Fraction(), 1.0f - 1.0f / IceSeedGrowth, 1e-4);
  ClockAt(planted + IceSeedGrowth);
  Frames(1);
  EXPECT_EQ(PlotState(1), "ripe");
  // Ripening changes the record itself: the seed in the plot is replaced by its crop.
  EXPECT_EQ(player.FarmDatas[0].Item->Name, "T1_ICE");
  EXPECT_TRUE(Object("WorldCanvas/FarmSlots/FarmSlot1/RipeMark").ActiveSelf());

  // Forgets the steps reported by buying and planting, so the list below holds just what the
  // harvest reports, in order.
  Services.QuestSteps.clear();
  TapPlot(1);
  EXPECT_EQ(Units("T1_ICE"), 1);
  EXPECT_EQ(PlotState(1), "empty");
  EXPECT_EQ(player.ActionPoints, 23) << "a crop costs no action point";
  EXPECT_EQ(Services.QuestSteps, (std::vector<int32_t>{6, 3}));

  Seconds(6);
  FinishSaves();
  std::optional<Player> stored = ServerRecord();
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->FarmDatas.size(), 1u);
  // Harvesting empties the plot but keeps its record, as the player still owns the place.
  EXPECT_FALSE(stored->FarmDatas[0].Item.has_value());
  EXPECT_EQ(stored->Crowns, 9800);
}

TEST_F(Farming, PricesCountThePlotsOfEveryCityAndACityHoldsThree) {
  Enter(InCity(Ice));
  Player& player = Session().Record();
  for (int plot = 1; plot <= 3; ++plot) {
    TapPlot(plot);
    PressInfoButton();
  }
  // Each plot costs 200 crowns times its rank among all those owned: 200, 400 and 600, which
  // leaves 8800.
  EXPECT_EQ(player.Crowns, 10000 - 200 - 400 - 600);
  Services.Messages.clear();
  // Called directly because the city has no fourth plot to tap: plot 4 is already Earth's.
  FarmManager::BuySlotAction(Session());
  EXPECT_EQ(Services.Messages, std::vector<std::string>{"This city has no room for another plot."});
  EXPECT_EQ(player.FarmDatas.size(), 3u);

  Services.HideCanvasHelper(GameServices::Canvas::InfoPanelCanvas);
  WorldManager::MovePlayer(Session(), Earth.Position.x, Earth.Position.y);
  Frames(120);  // the camera glides over
  TapPlot(4);
  // The first plot in Earth is the player's fourth overall, so it costs 4 x 200 and not 200 again.
  EXPECT_EQ(Services.Messages.back(), "This farm plot is locked. A new plot costs 800 crowns.");
  PressInfoButton();
  EXPECT_EQ(PlotState(4), "empty");
  EXPECT_EQ(player.FarmDatas.back().City.Id, 2);
}

TEST_F(Farming, OnlyTheNextPlotOffersThePurchaseAndTheOthersWait) {
  Enter(InCity(Ice));
  Player& player = Session().Record();
  // Reads how opaque a plot's lock is: full for the one plot on sale, less for those after it.
  const auto lockAlpha = [this](int number) {
    return Object("WorldCanvas/FarmSlots/FarmSlot" + std::to_string(number) + "/LockedSprite")
        .GetComponent<engine::Image>()
        ->Colour.A;
  };
  EXPECT_EQ(lockAlpha(1), 1.0f) << "the next plot to buy shows its lock plainly";
  EXPECT_LT(lockAlpha(2), 1.0f) << "the plots after it look waiting";
  EXPECT_LT(lockAlpha(3), 1.0f);

  for (int waiting : {2, 3}) {
    SCOPED_TRACE(waiting);
    TapPlot(waiting);
    EXPECT_EQ(Services.Messages.back(), "This plot waits for the one before it: the plots of a city are bought in order.");
    EXPECT_FALSE(Services.LastRequest->ButtonAction) << "a waiting plot sells nothing";
    Services.HideCanvasHelper(GameServices::Canvas::InfoPanelCanvas);
  }
  // Tapping the waiting plots must have neither added a record nor taken crowns.
  EXPECT_TRUE(player.FarmDatas.empty());
  EXPECT_EQ(player.Crowns, 10000);

  TapPlot(1);
  PressInfoButton();
  EXPECT_EQ(PlotState(1), "empty");
  // Buying plot 1 moves the offer on to plot 2, so the lock's look has to follow the purchase.
  EXPECT_EQ(lockAlpha(2), 1.0f) << "the middle plot is the next one now";
  TapPlot(2);
  ASSERT_TRUE(Services.LastRequest->ButtonAction) << "the middle plot offers its purchase";
  PressInfoButton();
  EXPECT_EQ(PlotState(2), "empty") << "the purchase opens the plot that offered it";
  EXPECT_NE(PlotState(3), "empty");
}

TEST_F(Farming, TheTwelfthPlotCosts2400) {
  Player saved = InCity(Fire);
  // Nine plots elsewhere and two in Fire make eleven, so the next one is the twelfth: 12 x 200 =
  // 2400.
  for (const City* city : {&Ice, &Earth, &Lightning})
    for (int plot = 0; plot < 3; ++plot) saved.FarmDatas.push_back(Plot(*city));
  saved.FarmDatas.push_back(Plot(Fire));
  saved.FarmDatas.push_back(Plot(Fire));
  Enter(saved);
  TapPlot(12);
  EXPECT_EQ(Services.Messages.back(), "This farm plot is locked. A new plot costs 2400 crowns.");
  PressInfoButton();
  EXPECT_EQ(Session().Record().Crowns, 10000 - 2400);
}

TEST_F(Farming, ASeedDueWhileTheAppWasClosedIsRipeOnTheFirstFrame) {
  Player saved = InCity(Ice);
  // Planted 5000 seconds back, far beyond the 900 it needs. The test never moves the clock, so the
  // world's start alone has to notice that the seed is due.
  saved.FarmDatas.push_back(Plot(Ice, "T1_ICE_SEED", 1'700'000'000 - 5000));
  Enter(saved);
  EXPECT_EQ(PlotState(1), "ripe");
  EXPECT_EQ(Session().Record().FarmDatas[0].Item->Name, "T1_ICE");
}

TEST_F(Farming, TheTutorialsSeedRipensThirtySecondsAfterPlanting) {
  Player saved = InCity(Ice);
  // On the planting quest the seed takes 30 seconds instead of its usual 900.
  saved.TutorialStep = 2;
  saved.FarmDatas.push_back(Plot(Ice));
  Enter(saved);
  TapPlot(1);
  PressInfoButton();
  FarmManager::PlantSeed(Session(), *Chest::GetItemData(Session(), CatalogueItem("T1_ICE_SEED")));
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{2});
  EXPECT_EQ(DumpWorld()["plots"][0]["remaining"].GetInt(), 30);
  Frames(1);
  const auto* bar = Object("WorldCanvas/FarmSlots/FarmSlot1/TimeText").GetComponent<ProgressBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->Fraction(), 0.0f, 1e-4) << "its bar starts empty, out of its 30 seconds";
  // Moving to the next quest must not change the length the bar is measured against: 15 of 30
  // seconds gives 0.5, while 15 seconds left out of 900 would give about 0.98.
  Session().Record().TutorialStep = 3;  // its reward taken: the harvesting quest is open while it grows
  ClockAt(Utils::GetTimestamp() + 15);
  Frames(1);
  EXPECT_NEAR(bar->Fraction(), 0.5f, 1e-4);
  // Counted from the clock as it stands now, so the two moves add up to the 30 seconds.
  ClockAt(Utils::GetTimestamp() + 15);
  Frames(1);
  EXPECT_EQ(PlotState(1), "ripe");
}

// One row of the tap table: the state of Ice's first plot, where the player stands, and the two
// places an answer can appear. An empty text means that this place must stay silent.
struct TapCase {
  const char* Name;
  int32_t TutorialStep;
  std::optional<const char*> Item;  // none: an empty plot; no plot at all when Locked
  bool Locked;
  int32_t Start;                     // planting time; 0 ripe
  bool InItsCity;
  int32_t ChestPlaces;               // the seeds take one
  const char* Message;               // the info panel's message, "" for none
  const char* Floating;              // the floating text, "" for none
};

// Farming is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PlotTaps : public Farming, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PlotTaps, EachRowOfTheTableAnswers) {
  const TapCase& given = GetParam();
  Player saved = InCity(given.InItsCity ? Ice : Earth);
  saved.TutorialStep = given.TutorialStep;
  saved.NbChestSlotsUnlocked = given.ChestPlaces;
  // A start other than 0 is an offset from now: -300 means planted five minutes ago. The plot is
  // Ice's in every row, even when the player's city is Earth.
  if (!given.Locked) saved.FarmDatas.push_back(Plot(Ice, given.Item ? std::optional<std::string>(*given.Item) : std::nullopt,
                                                    given.Start ? Utils::GetTimestamp() + given.Start : 0));
  Enter(saved);
  // Copied once the world is entered, so that only a change made by the tap can make the records
  // differ.
  const std::vector<FarmData> before = Session().Record().FarmDatas;
  Services.FloatingTexts.clear();
  if (!given.InItsCity) WorldManager::MovePlayer(Session(), 1, 13);            // off every city
  if (given.TutorialStep == 0) Run("press UICanvas/BookPanel/CloseButton\n");  // a new player's book opens first
  // Cleared last, after the move and the closing of the book, so that any message left comes from
  // the tap.
  Services.Messages.clear();

  TapPlot(1);
  EXPECT_EQ(Services.Messages.empty() ? "" : Services.Messages.back(), std::string(given.Message));
  EXPECT_EQ(Services.FloatingTexts.empty() ? "" : Services.FloatingTexts.back(), std::string(given.Floating));
  EXPECT_EQ(Session().Record().FarmDatas, before) << "a tap alone changes no plot";
}

// The growing row has 300 of its 900 seconds behind it, so 600 remain, shown as 00:10:00. The full
// chest has a single place, which the three seeds fill, leaving none for the crop. The function at
// the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, PlotTaps,
    ::testing::Values(
        TapCase{"LockedBeforeTheTutorial", 0, std::nullopt, true, 0, true, 20,
                "Follow the quest book a little further to unlock this.", ""},
        TapCase{"LockedAwayFromItsCity", 13, std::nullopt, true, 0, false, 20,
                "This farm plot is locked. A new plot costs 200 crowns.", ""},
        TapCase{"EmptyBeforePlanting", 1, std::nullopt, false, 0, true, 20,
                "Follow the quest book a little further to unlock this.", ""},
        TapCase{"EmptyAwayFromItsCity", 13, std::nullopt, false, 0, false, 20, "", ""},
        TapCase{"Growing", 13, "T1_ICE_SEED", false, -300, true, 20, "", "Harvest in: 00:10:00"},
        TapCase{"RipeAwayFromItsCity", 13, "T1_ICE", false, 0, false, 20, "", "Ready to harvest!"},
        TapCase{"RipeWithAFullChest", 13, "T1_ICE", false, 0, true, 1,
                "Your chest is full. Sell or use some items to make room.", ""},
        TapCase{"RipeBeforeHarvesting", 2, "T1_ICE", false, 0, true, 20,
                "Follow the quest book a little further to unlock this.", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Farming, AnotherCitysPlotsCanBeNeitherBoughtNorPlanted) {
  Player saved = InCity(Ice);
  // One plot owned in Earth makes the next cost 400, yet the player stands in Ice: the price is
  // still told, without a button.
  saved.FarmDatas.push_back(Plot(Earth));
  Enter(saved);
  TapPlot(5);  // Earth's second plot, locked
  EXPECT_EQ(Services.Messages.back(), "This farm plot is locked. A new plot costs 400 crowns.");
  EXPECT_FALSE(Services.LastRequest->ButtonAction) << "no buying from another city";
  Services.Messages.clear();
  TapPlot(4);  // Earth's empty plot
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Session().Record().FarmDatas.size(), 1u);
}

// A draw from 1 to 100 and the number of seeds the harvest should give back for it.
struct SeedChanceCase {
  int32_t Draw;
  int32_t SeedsBack;
};

class SeedChance : public Farming, public ::testing::WithParamInterface<SeedChanceCase> {};

TEST_P(SeedChance, ASeedComesBackWhenTheChanceReachesTheDraw) {
  Player saved = InCity(Ice);
  saved.FarmDatas.push_back(Plot(Ice, "T1_ICE"));
  Enter(saved);
  // Sets the generator so that its next draw is the row's number. It has to come right before the
  // tap, as any draw in between would use that number up.
  SeedSoThat([&] { return Utils::RandomNumber(1, 100) == GetParam().Draw; });  // T1_ICE_SEED: 40 %
  TapPlot(1);
  EXPECT_EQ(Units("T1_ICE_SEED"), 3 + GetParam().SeedsBack);
}

// The two draws on either side of the limit: 40 still gives a seed back, 41 does not, which makes
// 40 chances in 100.
INSTANTIATE_TEST_SUITE_P(AtForty, SeedChance, ::testing::Values(SeedChanceCase{40, 1}, SeedChanceCase{41, 0}));

TEST_F(Farming, RecordsSitOnTheirCitysPlotsInOrderAndExtrasAreLeftOut) {
  Player saved = InCity(Ice);
  // Earth's records are numbers 0, 2, 4 and 5. The first three fill plots 4 to 6 in that order and
  // number 5 is left over; number 3 names a city the map lacks. Ice's only record, number 1, goes
  // to plot 1.
  saved.FarmDatas = {Plot(Earth, "T1_EARTH"), Plot(Ice), Plot(Earth), Plot(City(7, Cell(1, 1), Elements::Fire)),
                     Plot(Earth), Plot(Earth, "T1_EARTH")};
  Enter(saved);
  const std::vector<std::optional<size_t>> plots = FarmManager::PlotsOfCities(Session());
  // The list is indexed by plot from 0 and holds the index of the record sitting there, so
  // plots[3] is Earth's first plot.
  EXPECT_EQ(plots[0], std::optional<size_t>(1));
  EXPECT_EQ(plots[3], std::optional<size_t>(0));
  EXPECT_EQ(plots[4], std::optional<size_t>(2));
  EXPECT_EQ(plots[5], std::optional<size_t>(4));
  EXPECT_EQ(PlotState(4), "ripe");
  std::string log;
  for (const std::string& line : engine::ErrorLog::TakeRecent()) log += line + "\n";
  // The log names a record by its index in FarmDatas, not by a plot number on the map.
  EXPECT_NE(log.find("Farm plot 3 names city 7"), std::string::npos) << log;
  EXPECT_NE(log.find("Farm plot 5 is a fourth plot of city 2"), std::string::npos) << log;
}

TEST_F(Farming, ASeedWhoseCropIsMissingKeepsGrowing) {
  Player saved = InCity(Ice);
  FarmData farm = Plot(Ice, "T1_ICE_SEED", 1'700'000'000 - 5000);
  // Renamed after the plot is built, because Plot looks its item up in the catalogue. The seed is
  // long due, but no crop matches the new name.
  farm.Item->Name = "T9_ICE_SEED";
  saved.FarmDatas.push_back(farm);
  Enter(saved);
  Frames(3);
  EXPECT_EQ(PlotState(1), "growing");
  // The seed must stay in the record: emptying the plot would lose the player's item.
  EXPECT_EQ(Session().Record().FarmDatas[0].Item->Name, "T9_ICE_SEED");
  std::string log;
  for (const std::string& line : engine::ErrorLog::TakeRecent()) log += line + "\n";
  EXPECT_NE(log.find("keeps growing"), std::string::npos) << log;
}

TEST_F(Farming, PlantingChecksThePlotIsStillEmptyAndTheSeedStillHeld) {
  Player saved = InCity(Ice);
  saved.FarmDatas.push_back(Plot(Ice, "T1_ICE"));
  Enter(saved);
  Player& player = Session().Record();
  // Set by hand, since tapping a ripe plot would harvest it and never offer planting.
  player.FarmSlotToPlant = 0;
  FarmManager::PlantSeed(Session(), *Chest::GetItemData(Session(), CatalogueItem("T1_ICE_SEED")));
  EXPECT_EQ(player.FarmDatas[0].Item->Name, "T1_ICE");
  EXPECT_EQ(Units("T1_ICE_SEED"), 3);

  // Same name as the seeds held, but an entry of its own outside the chest. The plot is emptied
  // before the second try, so an occupied plot can no longer be the reason for the refusal.
  ItemData stray = Entry("T1_ICE_SEED");
  player.FarmDatas[0].Item.reset();
  FarmManager::PlantSeed(Session(), stray);
  EXPECT_FALSE(player.FarmDatas[0].Item.has_value());
  // Neither refused planting may cost an action point.
  EXPECT_EQ(player.ActionPoints, 24);
}

}  // namespace
}  // namespace game::testing
