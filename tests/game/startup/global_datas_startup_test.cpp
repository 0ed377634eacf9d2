// The world screen's start-up against a real server: new and known players, developer mode, the stop on a
// failed request (nothing saved) and its retry, the periodic save, the focus handler, and coming back to the world.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/credential_store.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/achievements/achievements_manager.h"
#include "game/core/global_datas.h"
#include "game/core/item_database.h"
#include "game/net/api_connect.h"
#include "game/progression/item_data_power.h"
#include "game/records/enum_names.h"
#include "game/ui/global_datas_component.h"
#include "tests/engine/platform/scoped_environment.h"
#include "tests/game/net/silent_listener.h"
#include "tests/game/startup/startup_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// These tests run the world screen's start-up, then compare three places its results can be seen:
// the session's record, the objects of the running world, and what the server stored or logged.
// Whatever start-up should find is prepared first (server record, settings, credentials,
// environment, server address), because EnterWorld sets it going. Saves and checks run off the
// frame loop, so FinishSaves comes before reading the server's record or its access log. Two plain
// fixtures separate successful from failed starts, and two parameterized ones cover the dungeon
// loader and the choice of language.
const std::vector<Elements> DungeonOrder{Elements::Fire, Elements::Ice, Elements::Earth, Elements::Lightning};

// Keeps the record's own order and any duplicates, so comparing the result with DungeonOrder
// checks number, order and elements at once.
std::vector<Elements> DungeonElements(const Player& player) {
  std::vector<Elements> elements;
  for (const Dungeon& dungeon : player.Dungeons) elements.push_back(dungeon.Element);
  return elements;
}

// The object must carry a Canvas, since the component is used without a null check. The enabled
// flag read here belongs to the component and is separate from the object's ActiveSelf, which
// other checks use.
bool CanvasEnabled(engine::GameObject& object) { return object.GetComponent<engine::Canvas>()->Enabled(); }

// std::count returns a signed number; the cast lets results be compared with unsigned sizes
// without mixing signs.
size_t Count(const std::vector<std::string>& routes, const std::string& route) {
  return static_cast<size_t>(std::count(routes.begin(), routes.end(), route));
}

// Adds nothing to StartupTest, but gives these tests a suite name of their own; FailedStartup
// below does the same for starts that must not complete.
class GlobalDatasStartup : public StartupTest {};

TEST_F(GlobalDatasStartup, NewDeviceGetsTheNewPlayerRecordAndItsChestSlots) {
  EnterWorld();
  auto* globals = Handles().Globals.Get();
  ASSERT_NE(globals, nullptr);
  EXPECT_TRUE(globals->HasStarted());

  const Player& player = Session().Record();
  EXPECT_EQ(player.DeviceUniqueIdentifier, Device);
  EXPECT_EQ(player.Crowns, 200);
  EXPECT_EQ(player.NbChestSlotsUnlocked, 20);
  EXPECT_EQ(player.ActionPoints, 24);
  EXPECT_EQ(player.MaxActionPoints, 48);
  EXPECT_EQ(player.DungeonPoints, 4);
  EXPECT_EQ(player.MaxDungeonPoints, 8);
  EXPECT_EQ(player.TutorialStep, 0);
  EXPECT_TRUE(player.ChestItems.empty());
  EXPECT_EQ(DungeonElements(player), DungeonOrder);
  for (const Dungeon& dungeon : player.Dungeons) {
    // Either attack type passes, but the timestamp must be exactly -1, the value that the dungeon
    // loader cases further down treat as no run.
    EXPECT_THAT(dungeon.AttackType, ::testing::AnyOf(ItemSubtypes::Light, ItemSubtypes::Heavy));
    EXPECT_EQ(dungeon.StartTimestamp, -1);
  }
  for (SpecializationTypes type : EnumMembers<SpecializationTypes>()) {
    SCOPED_TRACE(std::string(EnumName(type)));
    EXPECT_EQ(player.SpecializationsTier.at(type), 1);
    EXPECT_EQ(player.SpecializationsXp.at(type), 0);
    // The list holds pointers so that the four counter maps are checked in place rather than
    // copied.
    for (const SpecializationMap* counters :
         {&player.NbCraftsByType, &player.NbEnchantsByType, &player.NbHarvestsByType, &player.NbPlantsByType})
      EXPECT_EQ(counters->at(type), 0);
  }
  EXPECT_EQ(player.VersionNumber, std::string(engine::Device::Version()));

  engine::GameObject& content = Object("ChestCanvas/ChestPanel/ChestScroll/ChestContent");
  // A hard assertion, because the next check reads the first child and would have nothing to read
  // in an empty chest.
  ASSERT_EQ(content.ChildCount(), 20u);
  EXPECT_EQ(content.Child(0)->Name(), "ItemSlot");
  EXPECT_FALSE(Session().Catalogue().Database.empty());
  EXPECT_EQ(Services.HeaderRefreshes, 1);
  EXPECT_TRUE(Object("UICanvas/BookPanel").ActiveSelf()) << "a new player meets the quest book's introduction";
  EXPECT_FALSE(CanvasEnabled(Object("InfoPanelCanvas")));
  EXPECT_FALSE(CanvasEnabled(Object("ChestCanvas")));
  EXPECT_FALSE(CanvasEnabled(Object("ConnectionCanvas")));
  EXPECT_FALSE(Object("UICanvas/DungeonLoader").ActiveSelf());
}

TEST_F(GlobalDatasStartup, KeptObjectsAreTaggedAndSurviveAScreenChange) {
  EnterWorld();
  ASSERT_TRUE(Game().LoadScene("Craft"));
  Frames(1);
  // These five roots must outlive the change to Craft, while WorldCanvas, checked last, belongs to
  // the world screen and must be gone.
  for (const char* name : {"InfoPanelCanvas", "ChestCanvas", "UICanvas", "Localization", "GlobalDatas"}) {
    SCOPED_TRACE(name);
    engine::GameObject& kept = Object(name);
    EXPECT_EQ(kept.Tag(), GlobalDatasComponent::KeptTag);
  }
  EXPECT_EQ(Game().Find("WorldCanvas", true), nullptr);
}

TEST_F(GlobalDatasStartup, ComingBackToTheWorldNeitherStartsAgainNorDuplicatesTheCanvases) {
  EnterWorld();
  // The component's address is remembered so that the check after the return can tell the same
  // instance from a newly built one with equal contents.
  auto* first = Handles().Globals.Get();
  ASSERT_TRUE(Game().LoadScene("Player"));
  Frames(1);
  ASSERT_TRUE(Game().LoadScene("World"));
  Frames(2);

  EXPECT_EQ(Handles().Globals.Get(), first);
  for (const char* name : {"InfoPanelCanvas", "ChestCanvas", "UICanvas", "Localization", "GlobalDatas"}) {
    SCOPED_TRACE(name);
    size_t copies = 0;
    // The comparison adds 0 or 1 for each object visited. A second copy made by reloading the
    // world would give 2, which looking up one object by name could not reveal.
    Game().ForEachObject(true, [&](engine::GameObject& object) { copies += object.Name() == name; });
    EXPECT_EQ(copies, 1u);
  }
  EXPECT_EQ(Object("ChestCanvas/ChestPanel/ChestScroll/ChestContent").ChildCount(), 20u);
  // A single catalogue request over both visits shows that the return did not run start-up a
  // second time.
  EXPECT_EQ(Count(AccessedRoutes(), "GET items"), 1u);
}

TEST_F(GlobalDatasStartup, KnownDeviceKeepsItsRecordAndAnEmptyPseudoTakesTheSignInName) {
  Player saved;
  saved.DeviceUniqueIdentifier = Device;
  saved.Crowns = 777;
  saved.NbChestSlotsUnlocked = 23;
  saved.TutorialStep = 5;
  saved.Pseudo = "";
  saved.NbCrownsWon = 450;  // two levels of the crowns ladder (200, 400)
  // The saved record has one dungeon instead of the usual four, so a start-up that rebuilt the
  // list for a known player would fail the size check below.
  Dungeon ice;
  ice.Element = Elements::Ice;
  ice.Floor = 3;
  saved.Dungeons = {ice};
  PutServerRecord(saved);
  // The sign-in name and address are put in the settings before entering, and start-up must copy
  // them into the record. The pseudo takes the name only because it is saved empty; the next test
  // saves one that must stay.
  engine::Settings::Current().SetString("Name", "Morgane");
  engine::Settings::Current().SetString("Email", "morgane@example.org");

  EnterWorld();
  const Player& player = Session().Record();
  EXPECT_EQ(player.Crowns, 777);
  EXPECT_EQ(player.TutorialStep, 5);
  ASSERT_EQ(player.Dungeons.size(), 1u);
  EXPECT_EQ(player.Dungeons[0].Floor, 3);
  EXPECT_EQ(player.Pseudo, "Morgane");
  EXPECT_EQ(player.Name, "Morgane");
  EXPECT_EQ(player.Email, "morgane@example.org");
  EXPECT_EQ(player.IdToken, "");
  // The chest follows the saved slot count: 23 slots here, against 20 for a new player.
  EXPECT_EQ(Object("ChestCanvas/ChestPanel/ChestScroll/ChestContent").ChildCount(), 23u);
  EXPECT_EQ(AchievementsManager::Of(Session()).PowerUnlockedGlobal, 2 * AchievementsManager::PowerPerLevel);
}

TEST_F(GlobalDatasStartup, APseudoAlreadyChosenIsKept) {
  Player saved;
  saved.DeviceUniqueIdentifier = Device;
  saved.Pseudo = "Ondine";
  PutServerRecord(saved);
  engine::Settings::Current().SetString("Name", "Morgane");
  // The token is placed in the credential store, so the test can check both sides: the record's
  // IdToken stays empty and the stored token is still there after start-up.
  engine::CredentialStore::Current().Set("IdToken", "sign-in-token-value");

  EnterWorld();
  EXPECT_EQ(Session().Record().Pseudo, "Ondine");
  EXPECT_EQ(Session().Record().IdToken, "") << "the sign-in token never goes into the record the server keeps";
  EXPECT_EQ(engine::CredentialStore::Current().Get("IdToken"), "sign-in-token-value");
}

TEST_F(GlobalDatasStartup, DeveloperModeOnANewDeviceStartsRich) {
  // The flag must be set before EnterWorld, because start-up reads it when it fills the record.
  Session().DevMode = true;
  EnterWorld();
  const Player& player = Session().Record();
  EXPECT_EQ(player.NbChestSlotsUnlocked, 300);
  EXPECT_EQ(player.Crowns, 25000);
  EXPECT_EQ(player.TutorialStep, 13);
  EXPECT_EQ(DungeonElements(player), DungeonOrder);

  // Looks up each catalogue item among the chest entries and expects exactly one. Together with
  // the later comparison of the two sizes, and given distinct ids, this also rules out chest
  // entries for items outside the catalogue.
  for (const Item& item : Session().Catalogue().Database) {
    SCOPED_TRACE(item.Name);
    std::vector<const ItemData*> entries;
    for (const ItemData& entry : player.ChestItems)
      if (entry.Item.Id == item.Id) entries.push_back(&entry);
    // Stops the test here if the item has no entry, since the checks below read entries[0].
    ASSERT_EQ(entries.size(), 1u);
    if (item.Stackable) {
      EXPECT_GE(entries[0]->Nb, 200);
      EXPECT_LE(entries[0]->Nb, 400);
    } else {
      EXPECT_EQ(entries[0]->Nb, 1);
    }
    EXPECT_EQ(entries[0]->Element, Elements::None);
  }
  // Gear comes as if this player made it, at a power in its range for the tiers drawn; anything else has none.
  for (const ItemData& entry : player.ChestItems) {
    SCOPED_TRACE(entry.Item.Name);
    if (!ItemDatabase::IsArmorOrWeapon(entry.Item)) {
      EXPECT_EQ(entry.Power, 0);
      continue;
    }
    EXPECT_GE(entry.Power, ItemDataPower::GetItemPowerMin(Session(), entry.Item));
    EXPECT_LE(entry.Power, ItemDataPower::GetItemPowerMax(Session(), entry.Item));
    // The floor rises by 100 per tier: a tier 3 item needs at least 200. For tier 1 the floor is
    // 0, so the next check is the one that rejects gear without power.
    EXPECT_GE(entry.Power, 100 * (entry.Item.Tier - 1));
    EXPECT_GT(entry.Power, 0);
  }
  EXPECT_EQ(player.ChestItems.size(), Session().Catalogue().Database.size());
  for (SpecializationTypes type : EnumMembers<SpecializationTypes>()) {
    SCOPED_TRACE(std::string(EnumName(type)));
    // The tier is random, so only its range can be checked. It is also the key for the experience
    // limit below: the amount drawn must fit the tier drawn with it, not just the highest tier.
    const int32_t tier = player.SpecializationsTier.at(type);
    EXPECT_GE(tier, 1);
    EXPECT_LE(tier, 6);
    EXPECT_GE(player.SpecializationsXp.at(type), 0);
    EXPECT_LE(player.SpecializationsXp.at(type), GlobalDatas::XpNeededPerSpecializationTier.at(tier));
  }
  EXPECT_EQ(Object("ChestCanvas/ChestPanel/ChestScroll/ChestContent").ChildCount(), 300u);
}

TEST_F(GlobalDatasStartup, DeveloperModeOnAKnownDeviceOnlyFillsWhatTheRecordLacks) {
  Player saved;
  saved.DeviceUniqueIdentifier = Device;
  saved.Crowns = 150;
  saved.NbChestSlotsUnlocked = 20;
  // Wood alone is given a tier and experience, so the test can tell values that were kept from
  // values that start-up filled in.
  saved.SpecializationsTier.Set(SpecializationTypes::Wood, 2);
  saved.SpecializationsXp.Set(SpecializationTypes::Wood, 40);
  PutServerRecord(saved);
  Session().DevMode = true;

  EnterWorld();
  const Player& player = Session().Record();
  EXPECT_EQ(player.Crowns, 150);
  EXPECT_EQ(player.NbChestSlotsUnlocked, 20);
  // Chest and dungeons stay empty even in developer mode: an empty list in a known record counts
  // as the player's state, not as something to fill.
  EXPECT_TRUE(player.ChestItems.empty());
  EXPECT_TRUE(player.Dungeons.empty());
  EXPECT_EQ(player.SpecializationsTier.at(SpecializationTypes::Wood), 2);
  EXPECT_EQ(player.SpecializationsXp.at(SpecializationTypes::Wood), 40);
  EXPECT_EQ(player.SpecializationsTier.size(), EnumMembers<SpecializationTypes>().size());
  // Over 25 drawn tiers, one that is not 1 shows the developer values were used (1 in 6^25 to fail by chance).
  bool anyAboveOne = false;
  // Wood is left out because its saved tier of 2 would make the result true even if no tier had
  // been drawn.
  for (const auto& [type, tier] : player.SpecializationsTier) anyAboveOne |= type != SpecializationTypes::Wood && tier > 1;
  EXPECT_TRUE(anyAboveOne);
}

TEST_F(GlobalDatasStartup, TheFiveSecondSaveReachesTheServer) {
  EnterWorld();
  FinishSaves();  // the first frame's save
  std::optional<Player> first = ServerRecord();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Crowns, 200);

  // The change is made directly on the record, with no call to mark it, so the periodic save has
  // to pick it up by itself.
  Session().Record().Crowns = 555;
  // Stops half a second short of the period; the 0.6 seconds that follow bring the total to 5.1
  // and cross it. Saves are finished after both steps, so a save sent too early would already show
  // on the server.
  Seconds(4.5);
  FinishSaves();
  EXPECT_EQ(ServerRecord().value_or(Player{}).Crowns, 200) << "saved before its 5 seconds";
  // Counted before the period ends, so that the final check can demand exactly one more save,
  // whatever start-up itself has posted.
  const size_t saves = Count(AccessedRoutes(), "POST user/{device}/save");
  Seconds(0.6);
  FinishSaves();
  EXPECT_EQ(ServerRecord().value_or(Player{}).Crowns, 555);
  EXPECT_EQ(Count(AccessedRoutes(), "POST user/{device}/save"), saves + 1);
}

TEST_F(GlobalDatasStartup, TheHeaderShowsOfflineWhileSavesFailAndTheNextSaveCarriesEverything) {
  EnterWorld();
  FinishSaves();
  Frames(1);
  engine::GameObject& mark = Object("UICanvas/Header/OfflineMark");
  EXPECT_FALSE(mark.ActiveSelf());

  ConnectTo("http://127.0.0.1:1/api/");  // the server is gone
  Session().Record().Crowns = 777;
  // Just over one period, so that a save is due and fails. The frame after FinishSaves lets the
  // header take up the outcome before the mark is read.
  Seconds(5.1);
  FinishSaves();
  Frames(1);
  EXPECT_TRUE(mark.ActiveSelf()) << "a failed save shows the game offline";
  EXPECT_EQ(mark.Find("Text")->GetComponent<engine::Text>()->Content(),
            engine::LocalizationTable::Current()->Text("Offline"));

  ConnectTo(ServerUrl());  // back
  Seconds(5.1);
  FinishSaves();
  Frames(1);
  EXPECT_FALSE(mark.ActiveSelf()) << "hidden once a save lands again";
  // The crowns were changed while the server was out of reach and not touched since, so their
  // arrival shows that the failed save did not lose the change.
  EXPECT_EQ(ServerRecord().value_or(Player{}).Crowns, 777);
}

// The catalogue and the record are waited for; the checks and the save then run side by side, off the frame
// loop, so they reach the server in any order. When the first save lands before the daily check, the day's
// grant is due at once and its points are saved too.
TEST_F(GlobalDatasStartup, RepeatingTasksStartOnTheFirstFrame) {
  EnterWorld();
  FinishSaves();
  std::vector<std::string> routes = AccessedRoutes();
  // Guards the iterator arithmetic below, which skips two entries, and already requires the two
  // loads plus three more requests.
  ASSERT_GE(routes.size(), 5u);
  EXPECT_THAT(std::vector(routes.begin(), routes.begin() + 2), ElementsAre("GET items", "GET user/{device}"));
  const std::vector<std::string> tasks(routes.begin() + 2, routes.end());
  // The hourly check ends with the update check, which reads the remote configuration.
  EXPECT_THAT(tasks, ::testing::IsSupersetOf({"GET user/{device}/daily-check", "GET user/{device}/hourly-check",
                                              "GET config", "POST user/{device}/save"}));
  // Two saves at most: the first frame's and the one that follows a daily grant.
  EXPECT_LE(Count(tasks, "POST user/{device}/save"), 2u);
  // Closes the gap that a superset check leaves open: besides the three check requests there may
  // be nothing but saves. One save gives 4 tasks and two give 5; any other request breaks the sum.
  EXPECT_EQ(tasks.size(), 3 + Count(tasks, "POST user/{device}/save"));
}

TEST_F(GlobalDatasStartup, FocusLossPostsOnceAndRegainRunsTheDailyAndTheHourlyCheck) {
  EnterWorld();
  FinishSaves();
  // The log keeps growing, so its length is noted before each focus change and only the entries
  // after that point are compared.
  const size_t before = AccessedRoutes().size();

  Game().SetFocus(false);
  // Read before FinishSaves, while the save is still pending: losing the focus must queue it at
  // once, without waiting for the period.
  EXPECT_TRUE(Session().Saves().HasWorkLeft());
  FinishSaves();
  std::vector<std::string> routes = AccessedRoutes();
  EXPECT_THAT(std::vector(routes.begin() + static_cast<long>(before), routes.end()), ElementsAre("POST user/{device}/save"));

  const size_t focused = routes.size();
  Game().SetFocus(true);
  FinishSaves();
  routes = AccessedRoutes();
  // A daily grant due now adds its own save of the new points.
  EXPECT_THAT(std::vector(routes.begin() + static_cast<long>(focused), routes.end()),
              ::testing::IsSupersetOf({"GET user/{device}/daily-check", "GET user/{device}/hourly-check"}));
}

class FailedStartup : public StartupTest {};

TEST_F(FailedStartup, NoCatalogueStopsStartUpShowsTheNoticeAndSavesNothing) {
  ConnectTo("http://127.0.0.1:1/api/");  // nothing listens there
  EnterWorld();
  auto* globals = Handles().Globals.Get();
  ASSERT_NE(globals, nullptr);
  EXPECT_FALSE(globals->HasStarted());
  engine::GameObject& notice = Object("ConnectionCanvas");
  EXPECT_TRUE(CanvasEnabled(notice));
  EXPECT_EQ(notice.Find("Panel/Text")->GetComponent<engine::Text>()->Content(),
            engine::LocalizationTable::Current()->Text("NoInternet"));
  EXPECT_EQ(Object("ChestCanvas/ChestPanel/ChestScroll/ChestContent").ChildCount(), 0u);
  EXPECT_EQ(Services.HeaderRefreshes, 0);

  // Six seconds pass the save period, and both focus changes follow. Each of these leads to
  // requests after a successful start, so finding no work left shows that they all stay quiet when
  // start-up has failed.
  Seconds(6);
  Game().SetFocus(false);
  Game().SetFocus(true);
  EXPECT_FALSE(Session().Saves().HasWorkLeft());
  // No device identifier in the record means that none was loaded or created, so there is nothing
  // a save could overwrite the server's record with.
  EXPECT_FALSE(Session().Record().DeviceUniqueIdentifier);
}

TEST_F(FailedStartup, AHangingServerLeavesTheFramesGoingUntilItsTimeLimitShowsTheNotice) {
  SilentListener hanging;
  ConnectTo(hanging.BaseUrl(), std::chrono::milliseconds(1500));
  // Loads the scene directly instead of calling EnterWorld, so that the test can step the frames
  // itself while start-up is still waiting.
  ASSERT_TRUE(Game().LoadScene("World"));
  engine::GameObject& notice = Object("ConnectionCanvas");
  int frames = 0;
  for (; frames < 20; ++frames) Frames(1);
  // Twenty frames in, the catalogue is still being waited for, and nothing is shown yet.
  EXPECT_TRUE(Handles().Globals->IsStarting());
  EXPECT_FALSE(CanvasEnabled(notice));
  // The time limit runs in real time, so each round sleeps 2 ms. The cap of 5000 frames allows
  // nearly 10 seconds, well above the 1.5 second limit, and keeps the test from hanging if
  // start-up never ends.
  for (; frames < 5000 && Handles().Globals->IsStarting(); ++frames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  EXPECT_FALSE(Handles().Globals->IsStarting()) << "the catalogue's time limit never ended it";
  // If the request held up the frame loop, waiting would end after about one more frame, near 21.
  // With frames running freely, 1.5 seconds leaves room for hundreds.
  EXPECT_GT(frames, 40) << "the frames stood still while the catalogue was asked for";
  EXPECT_FALSE(Handles().Globals->HasStarted());
  EXPECT_TRUE(CanvasEnabled(notice));
  EXPECT_EQ(notice.Find("Panel/Text")->GetComponent<engine::Text>()->Content(),
            engine::LocalizationTable::Current()->Text("NoInternet"));
  EXPECT_EQ(Object("ChestCanvas/ChestPanel/ChestScroll/ChestContent").ChildCount(), 0u);
}

TEST_F(FailedStartup, RefusedRecordStopsStartUpAndLeavesTheServerRecordAlone) {
  // Another installation bound this device first; this one has no secret, so the server refuses the record.
  EnterWorld();
  // The first installation's record must be on the server before the installation changes, as the
  // last check expects to find its 200 crowns untouched.
  FinishSaves();
  NewInstallation();

  EnterWorld();
  EXPECT_FALSE(Handles().Globals->HasStarted());
  EXPECT_TRUE(CanvasEnabled(Object("ConnectionCanvas")));
  EXPECT_EQ(Object("ConnectionCanvas/Panel/Text").GetComponent<engine::Text>()->Content(),
            engine::LocalizationTable::Current()->Text("DeviceRefused"))
      << "a refused device is told so, not sent to check its network";
  EXPECT_FALSE(Session().Record().DeviceUniqueIdentifier);
  // Passes the save period and then drops the focus, the two triggers that would post a record
  // after a successful start.
  Seconds(6);
  Game().SetFocus(false);
  EXPECT_FALSE(Session().Saves().HasWorkLeft());
  EXPECT_EQ(ServerRecord().value_or(Player{}).Crowns, 200);
}

TEST_F(FailedStartup, RetryRunsStartUpAgainOnceTheServerAnswers) {
  const std::string url = ServerUrl();
  Server.reset();  // the server is down when the world opens
  EnterWorld();
  // Makes sure the notice really was shown; otherwise finding it hidden after the retry would
  // prove nothing.
  ASSERT_TRUE(CanvasEnabled(Object("ConnectionCanvas")));

  // The new process uses the same data directory. The address is then taken from it again before
  // the click, because the retry sends its requests to whatever server is connected at that
  // moment.
  Server = std::make_unique<server::testing::ServerProcess>(ServerDir->Path(), std::vector<std::string>{"--access-log", "off"});
  ConnectTo(ServerUrl());
  Object("ConnectionCanvas/Panel/RetryButton").GetComponent<engine::Button>()->Click();
  // The click only begins the new attempt, so it has to be waited for before the results are read.
  FinishStartup();
  EXPECT_TRUE(Handles().Globals->HasStarted());
  EXPECT_FALSE(CanvasEnabled(Object("ConnectionCanvas")));
  EXPECT_EQ(Session().Record().Crowns, 200);
  EXPECT_EQ(Object("ChestCanvas/ChestPanel/ChestScroll/ChestContent").ChildCount(), 20u);
  FinishSaves();
  EXPECT_TRUE(ServerRecord());
}

TEST_F(GlobalDatasStartup, TheMenuEndsTheWorldAndTheNextEntryStartsAfresh) {
  EnterWorld();
  Session().Record().Crowns = 321;
  // Losing the focus posts the changed crowns. Once FinishSaves returns they are on the server,
  // which is where the second entry must get the 321 from.
  Game().SetFocus(false);
  FinishSaves();
  LeaveToMenu();
  // The handle turns empty when the component it refers to is destroyed, so this shows that the
  // kept objects went away with the world.
  EXPECT_FALSE(Handles().Globals);
  EXPECT_EQ(Game().Find("UICanvas", true), nullptr);
  EXPECT_NE(engine::LocalizationTable::Current(), nullptr) << "the translations went with the world";

  EnterWorld();
  EXPECT_TRUE(Handles().Globals->HasStarted());
  EXPECT_EQ(Session().Record().Crowns, 321);
  // One catalogue request per entry: after the menu, start-up runs in full again, unlike a return
  // from another game screen.
  EXPECT_EQ(Count(AccessedRoutes(), "GET items"), 2u);
}

// One saved Fire dungeon and whether the player stands in a city. A negative StartTimestamp means
// no run, 0 a finished run and a positive value a run under way.
struct DungeonLoaderCase {
  int32_t StartTimestamp;
  bool InCity;
  bool Shown;
};

class DungeonLoaderAtStartup : public StartupTest, public ::testing::WithParamInterface<DungeonLoaderCase> {};

TEST_P(DungeonLoaderAtStartup, ShowsOnlyForARunOfTheCurrentDungeon) {
  const DungeonLoaderCase& given = GetParam();
  Player saved;
  saved.DeviceUniqueIdentifier = Device;
  Dungeon fire;
  fire.Element = Elements::Fire;
  fire.StartTimestamp = given.StartTimestamp;
  saved.Dungeons = {fire};
  if (given.InCity) {
    // The city has the same element as the saved dungeon, which makes that dungeon the current
    // one. Without a city the record has no current dungeon, whatever its runs.
    saved.CurrentCity = City(1, Cell(4, 4), Elements::Fire);
  }
  PutServerRecord(saved);
  EnterWorld();
  EXPECT_EQ(Object("UICanvas/DungeonLoader").ActiveSelf(), given.Shown);
}

// In the city, -1 hides the loader while 0 and 1700000000 show it. The last case repeats the
// running value without a city, so that only the city can account for the loader being hidden.
INSTANTIATE_TEST_SUITE_P(Runs, DungeonLoaderAtStartup,
                         ::testing::Values(DungeonLoaderCase{-1, true, false}, DungeonLoaderCase{0, true, true},
                                           DungeonLoaderCase{1700000000, true, true},
                                           DungeonLoaderCase{1700000000, false, false}),
                         [](const auto& info) {
                           // Test names within a suite must be unique, so both fields go into
                           // them: {0, true, true} becomes FinishedInTheCity.
                           const DungeonLoaderCase& given = info.param;
                           const std::string state = given.StartTimestamp < 0    ? "Idle"
                                                     : given.StartTimestamp == 0 ? "Finished"
                                                                                 : "Running";
                           return state + (given.InCity ? "InTheCity" : "OffTheCities");
                         });

// The language stored before start-up, the device's locale, and the language that must be both
// stored and in use afterwards.
struct LanguageCase {
  const char* Stored;  // nullptr: no "lang" yet
  const char* Locale;
  const char* Expected;
};

class LanguageAtStartup : public StartupTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageAtStartup, OnlyAMissingChoiceFollowsTheDevice) {
  const LanguageCase& given = GetParam();
  // With a null Stored the setting is left unset, which differs from storing an empty text: the
  // case needs a device where no choice was ever made.
  if (given.Stored) engine::Settings::Current().SetString("lang", given.Stored);
  engine::testing::ScopedEnvironment locale;
  // LC_ALL takes precedence over the other two variables; these are cleared as well so that the
  // language of the machine running the tests cannot influence the result.
  locale.Set("LC_ALL", given.Locale);
  locale.Set("LC_MESSAGES", std::nullopt);
  locale.Set("LANG", std::nullopt);
  EnterWorld();
  EXPECT_EQ(engine::Settings::Current().GetString("lang"), given.Expected);
  EXPECT_EQ(engine::LocalizationTable::Current()->CurrentLanguage(), given.Expected);
  // The expected language is wrapped in a std::string so that the text is compared, not the
  // addresses of two literals.
  EXPECT_EQ(Object("UICanvas/MenuBar/WorldButton/Label").GetComponent<engine::Text>()->Content(),
            std::string(given.Expected) == "French" ? "Monde" : "World")
      << "labels drawn before the language was chosen are drawn again";
}

// The first two cases have nothing stored: French follows a French device, and a German one falls
// back to English. In the other two the stored choice disagrees with the device and must win.
INSTANTIATE_TEST_SUITE_P(Choices, LanguageAtStartup,
                         ::testing::Values(LanguageCase{nullptr, "fr_FR.UTF-8", "French"},
                                           LanguageCase{nullptr, "de_DE.UTF-8", "English"},
                                           LanguageCase{"English", "fr_FR.UTF-8", "English"},
                                           LanguageCase{"French", "en_GB.UTF-8", "French"}),
                         [](const auto& info) {
                           // Locales contain characters that are not allowed in test names, so
                           // these become underscores: the first case is named
                           // NothingStoredOnfr_FR_UTF_8.
                           std::string name = std::string(info.param.Stored ? info.param.Stored : "Nothing") +
                                              "StoredOn" + info.param.Locale;
                           // Taken by reference so that the name is changed in place. The cast to
                           // unsigned char is needed because std::isalnum is undefined for
                           // negative values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace game::testing
