/*
 * Pins down the exact results of the small helpers the game rules share: time stamps and time
 * texts, random draws, conversions from names to enum members, display texts and translations.
 * Most tests run a table of inputs and expected results through one helper and name the failing
 * row. The clock, the random generator and the translation table are shared by the process, so
 * tests install or seed them before use, and the fixtures for the clock and the table take theirs
 * out again. Random draws are seeded with fixed numbers, which makes the statistical checks give
 * the same result on every run.
 */
#include "game/core/utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "engine/core/clock.h"
#include "engine/platform/localization_table.h"
#include "game/core/game_error.h"
#include "game/records/enum_names.h"
#include "tests/game/support/game_state_test.h"

namespace game {
namespace {

using ::testing::HasSubstr;

// --- Clock ----------------------------------------------------------------------------------------------------

class TimestampTest : public ::testing::Test {
 protected:
  // The installed clock is a member of this fixture, so it must be taken out before the fixture is
  // destroyed, or the process would keep a pointer to a dead object.
  void TearDown() override { engine::InstallClock(nullptr); }
  engine::VirtualClock Clock{0};
};

TEST_F(TimestampTest, WholeSecondsOfTheInstalledClockCutTowardZero) {
  const struct {
    const char* Name;
    double UnixSeconds;
    int32_t Expected;
  } cases[] = {
      {"2001-09-09 01:46:40 UTC", 1000000000.0, 1000000000},
      {"three quarters of a second later", 1000000000.75, 1000000000},
      {"the epoch", 0.0, 0},
      {"a clock set before 1970 cuts toward zero, not down", -1.5, -1},
  };
  engine::InstallClock(&Clock);
  for (const auto& c : cases) {
    // The clock is installed once and then moved, so each reading must ask it afresh instead of
    // keeping an earlier value.
    Clock.SetUnixSeconds(c.UnixSeconds);
    EXPECT_EQ(Utils::GetTimestamp(), c.Expected) << c.Name;
  }
}

TEST_F(TimestampTest, FollowsTheClockAsItAdvances) {
  Clock.SetUnixSeconds(1000000000.0);
  engine::InstallClock(&Clock);
  Clock.Advance(29.9);
  // At 29.9 seconds the thirtieth is not complete, so the fraction is cut and not rounded up; the
  // next 0.1 completes it.
  EXPECT_EQ(Utils::GetTimestamp(), 1000000029);
  Clock.Advance(0.1);
  EXPECT_EQ(Utils::GetTimestamp(), 1000000030);
}

// --- Random draws ---------------------------------------------------------------------------------------------

std::array<int32_t, 8> EightDraws() {
  std::array<int32_t, 8> values{};
  for (auto& v : values) v = Utils::RandomNumber(0, 1000000);
  return values;
}

TEST(RandomNumber, EveryValueOfTheRangeEquallyLikelyBothEndsIncluded) {
  // With a fixed seed the counts below are the same on each run, so the tolerance cannot fail now
  // and then by chance.
  Utils::SeedRandom(2024);
  constexpr int Draws = 60000;
  std::map<int32_t, int> counts;
  for (int i = 0; i < Draws; ++i) ++counts[Utils::RandomNumber(1, 6)];
  // If the upper end were left out there would be five different values, and if the range ran one
  // too far there would be seven.
  ASSERT_EQ(counts.size(), 6u);
  EXPECT_EQ(counts.begin()->first, 1);
  EXPECT_EQ(counts.rbegin()->first, 6);
  // Each face expects 10000; 600 is more than six standard deviations.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, Draws / 6, 600) << "value " << value;
}

TEST(RandomNumber, RangesOfOneValueAndExtremeRanges) {
  Utils::SeedRandom(7);
  // A range of one value has a width of 1 and must return that value on every draw.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Utils::RandomNumber(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    const int32_t drawn = Utils::RandomNumber(-3, -1);
    EXPECT_GE(drawn, -3);
    EXPECT_LE(drawn, -1);
  }
  constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
  constexpr int32_t Highest = std::numeric_limits<int32_t>::max();
  // At the very top and bottom of the type, adding or subtracting one to form a limit would
  // overflow.
  EXPECT_EQ(Utils::RandomNumber(Highest, Highest), Highest);
  EXPECT_EQ(Utils::RandomNumber(Lowest, Lowest), Lowest);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 100; ++i) {
    // This range holds 4294967296 values, one more than an unsigned 32-bit number can count, so
    // its width has to be worked out in a wider type.
    const int32_t drawn = Utils::RandomNumber(Lowest, Highest);
    sawNegative |= drawn < 0;
    sawPositive |= drawn > 0;
  }
  // About half of the range lies on each side of zero, so a hundred draws with the same sign would
  // practically mean that part of the range is never reached.
  EXPECT_TRUE(sawNegative && sawPositive) << "the whole 32-bit range is drawn from";
}

TEST(RandomNumber, SeedingRepeatsTheDraws) {
  Utils::SeedRandom(99);
  const auto first = EightDraws();
  Utils::SeedRandom(99);
  EXPECT_EQ(EightDraws(), first);
  Utils::SeedRandom(100);
  // Shows that the seed has an effect; a generator that ignored it and restarted from a fixed
  // state would pass the check above.
  EXPECT_NE(EightDraws(), first);
}

TEST(RandomNumber, EveryTestStartsFromTheSameDraws) {
  testing::ResetProcessState();
  const auto first = EightDraws();
  EightDraws();  // what an earlier test may have drawn
  // Resetting must also reseed the generator, or the results of a test would depend on how many
  // draws the tests before it made.
  testing::ResetProcessState();
  EXPECT_EQ(EightDraws(), first);
}

TEST(RandomNumber, MinAboveMaxIsAnError) {
  EXPECT_THROW(Utils::RandomNumber(6, 1), GameError);
  // A count of zero leaves no index to return, so it is refused like a reversed range.
  EXPECT_THROW(Utils::RandomIndex(0), GameError);
  EXPECT_THROW(Utils::RandomReal(1.5f, 0.5f), GameError);
  // Every comparison with NaN is false, so a plain check for min above max would let this through;
  // it has to be refused in its own right.
  EXPECT_THROW(Utils::RandomReal(std::numeric_limits<float>::quiet_NaN(), 1), GameError);
}

TEST(RandomIndex, EveryIndexBelowTheCount) {
  Utils::SeedRandom(5);
  std::map<size_t, int> counts;
  for (int i = 0; i < 8000; ++i) ++counts[Utils::RandomIndex(8)];
  ASSERT_EQ(counts.size(), 8u);
  EXPECT_EQ(counts.begin()->first, 0u);
  EXPECT_EQ(counts.rbegin()->first, 7u);
  // Each index expects 8000 / 8 = 1000 draws with a standard deviation of about 30, so 150 is some
  // five deviations.
  for (const auto& [index, count] : counts) EXPECT_NEAR(count, 1000, 150) << "index " << index;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Utils::RandomIndex(1), 0u);
}

TEST(RandomReal, StaysInsideTheRangeAndSpreadsOverIt) {
  Utils::SeedRandom(11);
  EXPECT_EQ(Utils::RandomReal(0.75f, 0.75f), 0.75f);
  double sum = 0;
  int below = 0;
  constexpr int Draws = 20000;
  for (int i = 0; i < Draws; ++i) {
    const float u = Utils::RandomReal(0.5f, 1.5f);
    ASSERT_GE(u, 0.5f);
    // The upper end is allowed because rounding to float can land exactly on it.
    ASSERT_LE(u, 1.5f);
    sum += u;
    // The comparison adds 1 or 0, which counts the draws in the lower half of the range.
    below += u < 1.0f;
  }
  // The mean alone would also accept draws crowded around 1.0, so the split into halves is checked
  // too. Both limits are about five standard deviations wide: one is near 0.002 for the mean and
  // near 71 for the count.
  EXPECT_NEAR(sum / Draws, 1.0, 0.01);
  EXPECT_NEAR(below, Draws / 2, 400);
}

// --- Time text ------------------------------------------------------------------------------------------------

TEST(GetTimeFromSeconds, HoursMinutesSecondsWithDaysDropped) {
  // Whole days are dropped, so 90000 seconds, which is 25 hours, reads 01:00:00. The sign is
  // dropped as well. The lowest value has no positive counterpart in 32 bits, so it cannot simply
  // be negated: 2147483648 seconds are 24855 days and 11648 seconds, which is 03:14:08.
  const struct {
    int32_t Seconds;
    const char* Expected;
  } cases[] = {
      {3725, "01:02:05"},       {0, "00:00:00"},         {59, "00:00:59"},         {3600, "01:00:00"},
      {86399, "23:59:59"},      {86400, "00:00:00"},     {90000, "01:00:00"},      {-3725, "01:02:05"},
      {-1, "00:00:01"},         {std::numeric_limits<int32_t>::max(), "03:14:07"},
      {std::numeric_limits<int32_t>::min(), "03:14:08"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::GetTimeFromSeconds(c.Seconds), c.Expected) << c.Seconds;
}

TEST(GetShortTimeFromSeconds, MinutesAndSecondsUnderAnHourThenHoursAndMinutes) {
  // The form changes at 3600 seconds. From there the seconds are cut, so 3725 gives 1h02, and
  // hours run on past a day, so 90000 gives 25h00. The lowest value is 596523 hours and 848
  // seconds, hence 14 minutes.
  const struct {
    int32_t Seconds;
    const char* Expected;
  } cases[] = {
      {0, "0:00"},       {30, "0:30"},      {599, "9:59"},     {3599, "59:59"},   {3600, "1h00"},
      {3725, "1h02"},    {14400, "4h00"},   {90000, "25h00"},  {-3725, "1h02"},
      {std::numeric_limits<int32_t>::min(), "596523h14"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::GetShortTimeFromSeconds(c.Seconds), c.Expected) << c.Seconds;
}

// --- Specialization of an item --------------------------------------------------------------------------------

TEST(GetSpecializationTypesEnum, SubtypeAndTypeThenSubtypeThenLightArmor) {
  // The joined name is tried first: Medium and Helmet give MediumHelmet. Wood and Tool give no
  // member, so Wood alone is used. Light and Weapon fail in both steps, since Light alone is no
  // member either, and end at LightArmor. That last step raises no error, so an odd pair looks
  // just like real light armour.
  const struct {
    ItemSubtypes Subtype;
    ItemTypes Type;
    SpecializationTypes Expected;
  } cases[] = {
      {ItemSubtypes::Medium, ItemTypes::Helmet, SpecializationTypes::MediumHelmet},
      {ItemSubtypes::Light, ItemTypes::Armor, SpecializationTypes::LightArmor},
      {ItemSubtypes::Heavy, ItemTypes::Shoulders, SpecializationTypes::HeavyShoulders},
      {ItemSubtypes::OneHand, ItemTypes::Weapon, SpecializationTypes::OneHandWeapon},
      {ItemSubtypes::TwoHands, ItemTypes::Weapon, SpecializationTypes::TwoHandsWeapon},
      {ItemSubtypes::Crossbow, ItemTypes::Weapon, SpecializationTypes::CrossbowWeapon},
      {ItemSubtypes::Wood, ItemTypes::Resource, SpecializationTypes::Wood},
      {ItemSubtypes::Wood, ItemTypes::Tool, SpecializationTypes::Wood},
      {ItemSubtypes::Fire, ItemTypes::Seed, SpecializationTypes::Fire},
      {ItemSubtypes::Fire, ItemTypes::Enchantment, SpecializationTypes::Fire},
      {ItemSubtypes::Earth, ItemTypes::Companion, SpecializationTypes::Earth},
      {ItemSubtypes::Light, ItemTypes::Weapon, SpecializationTypes::LightArmor},
      {ItemSubtypes::Bow, ItemTypes::Armor, SpecializationTypes::LightArmor},
      {ItemSubtypes::Heavy, ItemTypes::All, SpecializationTypes::LightArmor},
  };
  for (const auto& c : cases) {
    Item item;
    item.Subtype = c.Subtype;
    item.Type = c.Type;
    EXPECT_EQ(Utils::GetSpecializationTypesEnum(item), c.Expected)
        << EnumName(c.Subtype) << " " << EnumName(c.Type);
  }
}

// --- Name conversions -----------------------------------------------------------------------------------------

TEST(NameConversions, ExactMemberNames) {
  EXPECT_EQ(Utils::GetSpecializationTypesEnum("Wood"), SpecializationTypes::Wood);
  EXPECT_EQ(Utils::GetSpecializationTypesEnum("CrossbowWeapon"), SpecializationTypes::CrossbowWeapon);
  EXPECT_EQ(Utils::GetItemTypesEnum("All"), ItemTypes::All);
  EXPECT_EQ(Utils::GetItemTypesEnum("Companion"), ItemTypes::Companion);
  EXPECT_EQ(Utils::GetItemSubTypesEnum("Medium"), ItemSubtypes::Medium);
  EXPECT_EQ(Utils::GetItemSubTypesEnum("Leather"), ItemSubtypes::Leather);
  EXPECT_EQ(Utils::GetElementsEnum("None"), Elements::None);
  EXPECT_EQ(Utils::GetElementsEnum("Lightning"), Elements::Lightning);
}

// Each text is close to a valid one: wrong case, a trailing space, half of a joined name, or a
// member of another enumeration. None of them may be matched loosely.
TEST(NameConversions, ATextThatNamesNoMemberRaisesAnErrorNamingBoth) {
  const struct {
    const char* Enumeration;
    const char* Text;
    std::function<void()> Convert;
  } cases[] = {
      {"SpecializationTypes", "wood", [] { Utils::GetSpecializationTypesEnum("wood"); }},
      {"SpecializationTypes", "Light", [] { Utils::GetSpecializationTypesEnum("Light"); }},
      {"ItemTypes", "Wood", [] { Utils::GetItemTypesEnum("Wood"); }},
      {"ItemTypes", "", [] { Utils::GetItemTypesEnum(""); }},
      {"ItemSubtypes", "Wood ", [] { Utils::GetItemSubTypesEnum("Wood "); }},
      {"Elements", "FIRE", [] { Utils::GetElementsEnum("FIRE"); }},
  };
  for (const auto& c : cases) {
    // The exception is caught by hand because its message is examined; the failure line runs only
    // if the conversion returned without throwing.
    try {
      c.Convert();
      ADD_FAILURE() << c.Enumeration << " accepted \"" << c.Text << "\"";
    } catch (const GameError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.Enumeration));
      // The text is expected inside quotation marks, which makes an empty text or a trailing space
      // visible in the message.
      EXPECT_THAT(error.what(), HasSubstr(std::string("\"") + c.Text + "\""));
    }
  }
}

// --- Enchantment colour ---------------------------------------------------------------------------------------

TEST(GetItemEnchantColor, ByElementAndNoneWithoutOne) {
  const struct {
    Elements Element;
    std::optional<Color> Expected;
  } cases[] = {
      {Elements::Fire, Color{1, 0, 0, 1}},
      {Elements::Ice, Color{0, 0, 1, 1}},
      {Elements::Lightning, Color{1, 0.92156863f, 0.015686275f, 1}},
      {Elements::Earth, Color{0, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    const ItemData entry(Item{}, 1, 100, c.Element, 2);
    // Colours are compared exactly, without a tolerance, so the parts in the table must equal the
    // helper's constants as floats.
    EXPECT_EQ(Utils::GetItemEnchantColor(&entry), c.Expected) << EnumName(c.Element);
  }

  ItemData noElement(Item{}, 1, 100, std::nullopt, 0);
  noElement.ElementLevel = 3;  // a level without an element still gives no colour
  EXPECT_EQ(Utils::GetItemEnchantColor(&noElement), std::nullopt);
  // A null entry is valid input and gives no colour, so callers can pass an empty slot without
  // checking first.
  EXPECT_EQ(Utils::GetItemEnchantColor(nullptr), std::nullopt);
}

// --- Slot counts ------------------------------------------------------------------------------------------------

TEST(GetItemCountText, UnitsUsesOrPowerAsTheItemHasThem) {
  Item stack;
  stack.Stackable = true;
  Item tool;
  tool.MaxDurability = 10;
  Item gear;
  // All entries hold 3 units, but just the stackable item shows them. The tool shows its uses even
  // with power 150 and level 2, so durability goes before power. Otherwise power is shown, with
  // the level behind the P when it is above zero: 310 at level 2 gives 310P2. With no power the
  // text is empty, although an element is set.
  const struct {
    Item Kind;
    int32_t Power, Level;
    const char* Expected;
  } cases[] = {{stack, 0, 0, "3"},   {tool, 0, 0, "10/10"}, {tool, 150, 2, "10/10"},
               {gear, 240, 0, "240P"}, {gear, 310, 2, "310P2"}, {gear, 0, 0, ""}};
  for (const auto& c : cases) {
    const ItemData entry(c.Kind, 3, c.Power, Elements::Fire, c.Level);
    EXPECT_EQ(Utils::GetItemCountText(entry), c.Expected) << c.Expected;
  }
}

// --- Roman numerals -------------------------------------------------------------------------------------------

TEST(GetIntToRoman, TiersOneToSixAndEmptyOtherwise) {
  // Tiers outside 1 to 6 give an empty text and no error, so a caller that needs a numeral has to
  // check the range itself.
  const struct {
    int32_t Tier;
    const char* Expected;
  } cases[] = {{1, "I"}, {2, "II"}, {3, "III"}, {4, "IV"}, {5, "V"}, {6, "VI"}, {0, ""}, {7, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(Utils::GetIntToRoman(c.Tier), c.Expected) << c.Tier;
}

// --- Translations ---------------------------------------------------------------------------------------------

class FixedTable final : public engine::LocalizationTable {
 public:
  explicit FixedTable(std::map<std::string, std::string, std::less<>> texts) : Texts(std::move(texts)) {}
  const std::string& CurrentLanguage() const override { return Language; }
  // Refuses every change of language, so the texts stay fixed for the whole test.
  bool SetCurrentLanguage(std::string_view) override { return false; }
  std::optional<std::string> Text(std::string_view key) const override {
    // Works with a string_view because the map's comparator is std::less<>; with the default one a
    // std::string would have to be built first.
    auto found = Texts.find(key);
    if (found == Texts.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::string Language = "English";
  std::map<std::string, std::string, std::less<>> Texts;
};

class TranslationTest : public ::testing::Test {
 protected:
  // The process keeps a pointer to this member, so TearDown has to take it out before the fixture
  // is destroyed.
  void SetUp() override { engine::LocalizationTable::Install(&Table); }
  void TearDown() override { engine::LocalizationTable::Install(nullptr); }
  // The raw strings hold a backslash followed by the letter n, two characters, where the expected
  // texts below hold a real line break.
  FixedTable Table{{
      {"TwoLines", R"(first\nsecond)"},
      {"ThreeLines", R"(\none\ntwo)"},
      {"Plain", "Harvest ready"},
      {"Empty", ""},
      {"BackslashAlone", R"(C:\ drive \N)"},
      {"Placeholder", R"(Tier {TIER}\n{NAME})"},
  }};
};

TEST_F(TranslationTest, BackslashAndNBecomeALineBreak) {
  // Just the pair of backslash and small n is replaced, also at the very start of a text. A
  // backslash before a space or a capital N stays, and so do the names in braces, which are not
  // filled in here.
  const struct {
    const char* Key;
    const char* Expected;
  } cases[] = {
      {"TwoLines", "first\nsecond"},
      {"ThreeLines", "\none\ntwo"},
      {"Plain", "Harvest ready"},
      {"Empty", ""},
      {"BackslashAlone", R"(C:\ drive \N)"},
      {"Placeholder", "Tier {TIER}\n{NAME}"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::GetTranslationText(c.Key), c.Expected) << c.Key;
}

TEST_F(TranslationTest, NoneForAMissingKeyOrWithoutATable) {
  EXPECT_EQ(Utils::GetTranslationText("Missing"), std::nullopt);
  EXPECT_EQ(Utils::GetTranslationText("plain"), std::nullopt) << "keys keep their case";
  // "Plain" is a key the table does hold, so the missing result below comes from the absent table
  // and not from the key.
  engine::LocalizationTable::Install(nullptr);
  EXPECT_EQ(Utils::GetTranslationText("Plain"), std::nullopt);
}

}  // namespace
}  // namespace game
