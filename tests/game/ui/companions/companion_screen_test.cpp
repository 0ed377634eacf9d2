// The Companion screen against the real server on the virtual clock, with seeded draws: the lock, the offers,
// hiring with a token, a mission seen ending, collecting, the renewals, and the map's loader following along.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/companions/tavern.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/records/player.h"
#include "game/world/world_manager.h"
#include "tests/game/startup/startup_fixture.h"

namespace game::testing {
namespace {

class CompanionScreenTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ServeGameCatalogue();
  }
  // Enters the world standing in a Fire city, with that best power.
  void EnterFireCity(int32_t maxPowerReached) {
    Player record;
    record.DeviceUniqueIdentifier = Device;
    record.TutorialStep = 13;
    record.NbChestSlotsUnlocked = 20;
    record.Crowns = 200;
    record.MaxPowerReached = maxPowerReached;
    // The token stands on the Fire city of the map, so start-up keeps it as the current city.
    record.CurrentCity = WorldManager::Cities()[3];
    record.WorldX = record.CurrentCity->Position.x;
    record.WorldY = record.CurrentCity->Position.y;
    PutServerRecord(record);
    EnterWorld();
    Utils::SeedRandom(7);
  }
  void OpenScreen() {
    Game().LoadScene("Companion");
    Frames(1);
  }
  void Press(const std::string& path) {
    // Within a frame, as a finger's click comes: a screen the click reloads is swapped after it.
    auto* button = Object(path).GetComponent<engine::Button>();
    button->Invoke([pressed = engine::HandleOf(*button)] { if (engine::Button* still = pressed.Get()) still->Click(); }, 0);
    Frames(2);
  }
  std::string Text(const std::string& path) { return Object(path).GetComponent<engine::Text>()->Content(); }
  bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
  std::vector<Companion*> Offers() { return PlayerData::GetCompanions(Session()); }
  bool LoaderShown() { return Shown("UICanvas/CompanionLoader"); }
};

TEST_F(CompanionScreenTest, TheTavernStaysLockedUnderSixHundredBestPower) {
  EnterFireCity(599);
  OpenScreen();
  EXPECT_TRUE(Shown("CompanionLockedCanvas/LockedPanel"));
  EXPECT_EQ(Text("CompanionLockedCanvas/LockedPanel/Text"),
            "The tavern only opens to heroes who reached 600 power. Your best power: 599.");
  EXPECT_EQ(Offers().size(), 2u) << "the screen is built behind the lock all the same";

  Session().Record().MaxPowerReached = 600;
  OpenScreen();
  EXPECT_FALSE(Shown("CompanionLockedCanvas/LockedPanel"));
}

TEST_F(CompanionScreenTest, AnOffersRangeStaysTheSameEachTimeTheTavernOpens) {
  EnterFireCity(640);
  OpenScreen();
  const std::string first = Text("CompanionCanvas/Companion1/Companion1Text");
  const std::string second = Text("CompanionCanvas/Companion2/Companion2Text");
  for (int reopen = 0; reopen < 8; ++reopen) {
    OpenScreen();
    EXPECT_EQ(Text("CompanionCanvas/Companion1/Companion1Text"), first) << "reopened " << reopen + 1 << " times";
    EXPECT_EQ(Text("CompanionCanvas/Companion2/Companion2Text"), second) << "reopened " << reopen + 1 << " times";
  }
}

TEST_F(CompanionScreenTest, HireAMissionThatEndsOnScreenCollectAndRenew) {
  EnterFireCity(640);
  OpenScreen();
  Player& player = Session().Record();
  ASSERT_EQ(Offers().size(), 2u);
  EXPECT_EQ(Text("CompanionCanvas/IntroText"),
            "Welcome to the tavern of the City of Fire! Hire a companion with a token: it comes back with resources.");
  EXPECT_EQ(Text("CompanionCanvas/RenewButton/CostText"), "(Cost 50 crowns)");
  const Companion first = *Offers()[0];
  const std::string offer = Text("CompanionCanvas/Companion1/Companion1Text");
  EXPECT_EQ(offer.rfind("Fire companion T" + std::to_string(first.Tier) + "\nMission: " +
                            Utils::GetTimeFromSeconds(first.Time) + "\nBrings back: ",
                        0),
            0u)
      << offer;
  EXPECT_EQ(Text("CompanionCanvas/Companion1/HireButton1/ButtonText1"),
            "Hire (Token T" + std::to_string(first.Tier) + ")");

  // No token: refused, nothing changes.
  const Player before = player;
  Press("CompanionCanvas/Companion1/HireButton1");
  EXPECT_EQ(player, before);
  ASSERT_FALSE(Services.Messages.empty());
  EXPECT_EQ(Services.Messages.back(), "You need a companion token of this tier and of the city's element.");

  Chest::AddItem(Session(), Tavern::TokenName(first.Tier, Elements::Fire), 1, 0, std::nullopt, 0);
  OpenScreen();
  EXPECT_EQ(Text("CompanionCanvas/Items/Token" + std::to_string(first.Tier) + "/Text"), "1");
  Press("CompanionCanvas/Companion1/HireButton1");
  ASSERT_GT(Offers()[0]->StartTimestamp, 0);
  EXPECT_FALSE(Chest::HasItem(
      Session(), *ItemDatabase::GetItemByName(Session().Catalogue(), Tavern::TokenName(first.Tier, Elements::Fire)),
      1));
  EXPECT_TRUE(LoaderShown());
  EXPECT_FALSE(Shown("CompanionCanvas/Companion1/HireButton1"));
  EXPECT_NE(Text("CompanionCanvas/Companion1/Companion1Text").find("Back in "), std::string::npos);

  // The mission's time runs out: the first frame of the screen sees it back, and the map's loader goes.
  Offers()[0]->StartTimestamp -= first.Time;
  Frames(3);
  EXPECT_EQ(Offers()[0]->StartTimestamp, 0);
  EXPECT_TRUE(Shown("CompanionCanvas/Companion1/GainSlot1"));
  EXPECT_EQ(Text("CompanionCanvas/Companion1/GainSlot1/Text"), std::to_string(first.NbRessources));
  EXPECT_TRUE(Shown("CompanionCanvas/Companion1/GetGainButton1"));
  Seconds(1.1);
  EXPECT_FALSE(LoaderShown());

  Press("CompanionCanvas/Companion1/GetGainButton1");
  EXPECT_TRUE(Offers()[0]->IsDone);
  const ItemData* gain =
      Chest::GetItemData(Session(), *ItemDatabase::GetItemByName(Session().Catalogue(), Tavern::GainName(first)));
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->Nb, first.NbRessources);
  EXPECT_FALSE(Shown("CompanionCanvas/Companion1"));
  EXPECT_TRUE(Shown("CompanionCanvas/Companion1Wait"));

  // Renewal bought without enough crowns: refused, nothing changes.
  player.Crowns = 49;
  const Player poor = player;
  Press("CompanionCanvas/RenewButton");
  EXPECT_EQ(player, poor);
  EXPECT_EQ(Services.Messages.back(), "You don't have enough crowns.");

  // The timed renewal replaces the collected one and the other offer.
  player.LastTavernResetTimestamp -= Tavern::SecondsEveryReset;
  Frames(3);
  ASSERT_EQ(Offers().size(), 2u);
  for (const Companion* companion : Offers()) {
    EXPECT_EQ(companion->StartTimestamp, -1);
    EXPECT_FALSE(companion->IsDone);
  }
  EXPECT_EQ(player.LastTavernResetTimestamp, Utils::GetTimestamp());
  EXPECT_TRUE(Shown("CompanionCanvas/Companion1"));
}

TEST_F(CompanionScreenTest, AMissionEndedWhileAwayTurnsBackOnTheFirstFrame) {
  EnterFireCity(640);
  Player& player = Session().Record();
  Companion away(1, ItemSubtypes::Mineral, 3 * 3600, 6, *player.CurrentCity);
  away.StartTimestamp = Utils::GetTimestamp() - 3 * 3600;  // hired 3 hours ago on a 3-hour mission
  player.Companions = {away};
  player.LastTavernResetTimestamp = Utils::GetTimestamp();
  OpenScreen();
  Frames(2);
  ASSERT_EQ(Offers().size(), 2u) << "a saved city with one companion away is filled back to two";
  EXPECT_EQ(Offers()[0]->StartTimestamp, 0);
  EXPECT_TRUE(Shown("CompanionCanvas/Companion1/GetGainButton1"));
  EXPECT_TRUE(Shown("CompanionCanvas/Companion2/HireButton2"));
}

}  // namespace
}  // namespace game::testing
