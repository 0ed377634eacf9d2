/*
 * Checks how experience turns into tiers, which floating text announces it and what happens for a
 * specialization the record lacks. Tier and experience sit in two maps under the same key;
 * AddSpecializationXp updates both and returns whether the tier rose, and the getters read them
 * back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progression/player_data.h"
#include "tests/game/progression/progression_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ProgressionTest;

class SpecializationTest : public ProgressionTest {
 protected:
  // Writes both maps, since a specialization counts as present in these tests with a tier and an
  // experience entry.
  void Set(SpecializationTypes type, int32_t tier, int32_t xp) {
    player().SpecializationsTier.Set(type, tier);
    player().SpecializationsXp.Set(type, xp);
  }
};

TEST_F(SpecializationTest, ExperienceRaisesTheTierByAtMostOneAndKeepsTheRest) {
  // The need is taken off once per gain. At tier 1 it is 100, so 90 + 15 leaves 5, and 0 + 1000
  // leaves 900 at tier 2 although that tier needs only 600. The next gain of 1 then gives 901 -
  // 600 = 301 at tier 3. Tier 6 has no next tier and just adds up.
  const struct {
    const char* Name;
    int32_t Tier;
    int32_t Xp;
    int32_t Added;
    int32_t ExpectedTier;
    int32_t ExpectedXp;
    bool ExpectedUp;
  } cases[] = {
      {"crossing the need of tier 1", 1, 90, 15, 2, 5, true},
      {"reaching the need exactly", 1, 90, 10, 2, 0, true},
      {"one short of the need", 1, 90, 9, 1, 99, false},
      {"far past the need: one tier, the rest stays", 1, 0, 1000, 2, 900, true},
      {"the rest is counted at the next gain", 2, 900, 1, 3, 301, true},
      {"tier 6 is the last and grows without limit", 6, 9500, 200, 6, 9700, false},
      {"leaving tier 5 for the last tier", 5, 4700, 150, 6, 50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Set(SpecializationTypes::Wood, c.Tier, c.Xp);
    EXPECT_EQ(PlayerData::AddSpecializationXp(Session(), SpecializationTypes::Wood, c.Added, false), c.ExpectedUp);
    EXPECT_EQ(PlayerData::GetSpecializationTier(Session(), SpecializationTypes::Wood), c.ExpectedTier);
    EXPECT_EQ(PlayerData::GetSpecializationXp(Session(), SpecializationTypes::Wood), c.ExpectedXp);
  }
  // The last argument was false in each call above, so even the tier rises showed no text.
  EXPECT_THAT(Services.FloatingTexts, IsEmpty());
}

TEST_F(SpecializationTest, TheFloatingTextTellsTheGainOrTheNewTier) {
  Set(SpecializationTypes::LightArmor, 1, 90);
  PlayerData::AddSpecializationXp(Session(), SpecializationTypes::LightArmor, 5, true);
  // The first gain left 95, so 15 more crosses 100. The new tier's text replaces the gain's text
  // and does not join it.
  PlayerData::AddSpecializationXp(Session(), SpecializationTypes::LightArmor, 15, true);
  EXPECT_THAT(Services.FloatingTexts,
              ElementsAre("[Specialization] [LightArmor] +5 XP", "[NewTierUnlocked]: [LightArmor] T2"));
}

TEST_F(SpecializationTest, ASpecializationMissingFromTheRecordReadsZeroAndGainsNothing) {
  Set(SpecializationTypes::Wood, 3, 40);
  EXPECT_EQ(PlayerData::GetSpecializationTier(Session(), SpecializationTypes::Mineral), 0);
  EXPECT_EQ(PlayerData::GetSpecializationXp(Session(), SpecializationTypes::Mineral), 0);

  EXPECT_FALSE(PlayerData::AddSpecializationXp(Session(), SpecializationTypes::Mineral, 500, true));
  // Neither the reads nor the refused gain may create an entry as a side effect, as indexing a
  // standard map would.
  EXPECT_FALSE(player().SpecializationsXp.contains(SpecializationTypes::Mineral));
  EXPECT_FALSE(player().SpecializationsTier.contains(SpecializationTypes::Mineral));
  EXPECT_THAT(Services.FloatingTexts, IsEmpty());
}

}  // namespace
}  // namespace game
