// The English and French tables: the same keys with the same placeholders, every key a rule shows, and texts
// written the way the game reads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game/core/item_database.h"
#include "game/records/catalogue_document.h"
#include "game/records/enum_names.h"

namespace game {
namespace {

using Table = std::map<std::string, std::string>;
using Placeholders = std::set<std::string>;

// A file that cannot be opened gives an empty text and no error here; ReadTable then reports it as
// a parse error, and the catalogue reader is handed the empty text. Binary mode keeps the bytes as
// they are on disk, so the offset in a parse error matches the file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads a flat JSON object of texts; any other shape, or a key given twice, fails the test.
Table ReadTable(const std::string& language) {
  const std::string path = std::string(TIERLANDS_ASSETS_DIR) + "/Localization/" + language + ".json";
  const std::string text = ReadFile(path);
  rapidjson::Document document;
  // RapidJSON checks the encoding of texts only when asked to by this flag; without it a badly
  // encoded accent would pass into the table unnoticed.
  document.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  Table table;
  if (document.HasParseError()) {
    ADD_FAILURE() << path << ": " << rapidjson::GetParseError_En(document.GetParseError()) << " at "
                  << document.GetErrorOffset();
    // The failure is already recorded, so the caller gets an empty table rather than a crash, and
    // the tests go on to report from there.
    return table;
  }
  // GetObject() requires an object; on an array or a plain text RapidJSON would stop at an
  // assertion, so the shape is checked first.
  if (!document.IsObject()) {
    ADD_FAILURE() << path << " is not a JSON object";
    return table;
  }
  for (const auto& member : document.GetObject()) {
    const std::string key = member.name.GetString();
    if (!member.value.IsString()) {
      ADD_FAILURE() << language << " " << key << " is not a text";
      continue;
    }
    // RapidJSON keeps both members when a key is written twice, so the loop meets each of them.
    // emplace() keeps the first text and returns false for the second, which is how the repeat is
    // noticed.
    if (!table.emplace(key, member.value.GetString()).second) ADD_FAILURE() << language << " " << key << " twice";
  }
  return table;
}

// Every "{...}" of a text.
Placeholders PlaceholdersOf(const std::string& text) {
  Placeholders found;
  // The search goes on one character after the last opening brace, not after its closing one. A
  // placeholder used twice in a text counts once, since the result is a set.
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    // With no closing brace after this point, no later opening brace can be closed either, so the
    // scan can end.
    if (close == std::string::npos) break;
    // Both braces are part of the result: in "a{NB}" open is 1 and close is 4, so four characters
    // are taken, "{NB}".
    found.insert(text.substr(open, close - open + 1));
  }
  return found;
}

// The placeholders the rules fill in; every other text must hold none, or it would show one as it is.
const std::map<std::string, Placeholders>& FilledPlaceholders() {
  // Built once and returned by reference, so an iterator found in it stays valid between calls.
  // Names are written with their braces because PlaceholdersOf returns them that way.
  static const std::map<std::string, Placeholders> filled = {
      {"DailyRewards", {"{DungeonPointsPerDay}"}},
      {"FarmSlotLocked", {"{CROWN}"}},
      {"PlantWrongElement", {"{ELEMENT}", "{CITY}"}},
      {"EnchantBonusMalus", {"{ELEMENT}", "{BONUS}", "{MALUS}"}},
      {"CompanionLocked", {"{NB}"}},
      {"CompanionFire", {"{TIER}"}},
      {"CompanionIce", {"{TIER}"}},
      {"CompanionLightning", {"{TIER}"}},
      {"CompanionEarth", {"{TIER}"}},
      {"CompanionIntro", {"{CITY}"}},
      {"InfoCompanion", {"{FLOOR}", "{DUNGEON}"}},
      {"InfoBaseResource", {"{TIER}", "{TOOL}"}},
      {"InfoResource", {"{TIER}", "{RESOURCE}"}},
      {"Hello", {"{NAME}"}},
      {"NameInfo", {"{NAME}"}},
      {"SellConfirm", {"{ITEM}", "{CROWNS}"}},
  };
  return filled;
}

// Every key a rule of the game asks the table for.
std::set<std::string> KeysTheRulesShow() {
  // Keys written out in full come first and those built from names are added below. As this is a
  // set, a built key that repeats a listed one does no harm.
  std::set<std::string> keys = {
      // chest, points and equipment
      "TutorialNeeded", "DungeonPending", "YouSold", "Crowns", "Crown", "NewTierUnlocked", "Specialization", "CantEquip",
      "Sell", "SellConfirm", "Chest", "Tier", "Type", "Power", "Durability", "Defense", "Enchantment", "Equip", "Unequip",
      "InfoCompanion", "GrowSpeed", "SeedChance", "InfoBaseResource", "InfoResource", "DailyRewards",
      // harvesting and farming
      "NoActionPoint", "FullChest", "ToolDestroyed", "EnchantBonus", "ResourcesBonus", "ActionPoint",
      "FarmSlotLocked", "FarmSlotWaiting", "BuyNewSlot", "PlantInfo", "PlantAction", "HarvestReady", "Harvest", "Seed",
      "NoMoney",
      "NoLevelPlant", "PlantWrongElement", "Plant",
      // crafting
      "NoResource", "NoEnchantLevel", "ItemNotCraftable", "NoRecipeFound", "CraftSuccess", "CraftQuality",
      "CraftLevelUp", "EnchantBonusMalus",
      // dungeons
      "RewardGold", "RewardChest", "RewardActionPoint", "RewardDungeonPoint", "RewardAchievement",
      "Normal", "High", "Low", "NoDungeonPoint", "DungeonNoEquipment", "DungeonBack", "Victory", "DungeonVictory",
      "Defeat", "DungeonDefeatWithoutEquip", "DungeonDefeat", "DungeonTime", "Floor", "Level", "EnchantedEnnemy",
      "AttackType", "DungeonBoss", "IndexDungeon", "IncreasePower", "DungeonInCity",
      // companions
      "CompanionLocked", "Cost", "CompanionTime", "CompanionNbResources", "Hire", "Token", "ReturnIn",
      "CompanionReset", "NoCompanionToken",
      // achievements
      "AchievementsGlobal", "AchievementsActionPoints", "AchievementsDungeonPoints", "AchievementsDungeonVictory",
      "AchievementsDungeonDefeat", "AchievementsAds", "AchievementsCrowns", "AchievementsCraft",
      "AchievementsHarvest", "AchievementsPlant", "AchievementsEnchant", "AchievementUnlocked", "Achievements",
      "Achievements1A", "Achievements1B", "AchievementsPower",
      // tutorial, account, adverts
      "Tutorial", "TutorialReward", "TutorialRewardEnd", "Hello", "NameInfo", "NameResultNok", "GainAd",
  };
  // Names of members, shown as they are (filters, specializations, elements, subtypes).
  for (auto name : EnumMembersWithNames<ItemTypes>()) keys.insert(std::string(name.Name));
  // Taking the names from the enum means that a new member needs a text in both languages without
  // a change to this list.
  for (auto name : EnumMembersWithNames<ItemSubtypes>()) keys.insert(std::string(name.Name));
  for (auto name : EnumMembersWithNames<SpecializationTypes>()) keys.insert(std::string(name.Name));
  for (Elements element : EnumMembers<Elements>()) {
    // None stands for no element, so no city, dungeon, tool bonus or companion text is asked for
    // it.
    if (element == Elements::None) continue;
    const std::string name(EnumName(element));
    // An element named Fire asks for "FireCity", "FireDungeon" and "FireToolBonus", and for
    // "CompanionFire" through the line below.
    for (const char* ending : {"City", "Dungeon", "ToolBonus"}) keys.insert(name + ending);
    keys.insert("Companion" + name);
  }
  for (const char* weight : {"Light", "Medium", "Heavy"}) {
    keys.insert(std::string(weight) + "Defense");
    keys.insert(std::string(weight) + "DefenseInfo");
  }
  // The member's name goes in the middle: one named Wood asks for "NoWoodTool".
  for (auto kind : EnumMembersWithNames<ResourceTypes>()) keys.insert("No" + std::string(kind.Name) + "Tool");
  // Both ends count, so the 13 steps ask for 26 keys, from "Tutorial0A" to "Tutorial12B".
  for (int step = 0; step <= 12; ++step) {
    keys.insert("Tutorial" + std::to_string(step) + "A");
    keys.insert("Tutorial" + std::to_string(step) + "B");
  }
  // The kind of every catalogue item, its Subtype name then its Type name ("WoodResource", "HeavyHelmet").
  const auto catalogue = ReadCatalogueDocument(ReadFile(std::string(TIERLANDS_DATA_DIR) + "/catalogue.json"));
  // An ASSERT cannot be used in a function that returns a value. The failure is recorded here and
  // the next line keeps Value() from being read without a catalogue, while the keys gathered so
  // far are still returned and checked.
  EXPECT_TRUE(catalogue) << catalogue.Error().ToString();
  if (catalogue) {
    for (const Item& item : catalogue.Value()) {
      keys.insert(std::string(EnumName(item.Subtype)) + std::string(EnumName(item.Type)));
    }
  }
  return keys;
}

class LocalizationContent : public ::testing::Test {
 protected:
  // Both files are read once for the whole suite, not once for each test. The tests share the
  // tables and reach them through pointers to const, so none can change what another one sees.
  static void SetUpTestSuite() {
    English = new Table(ReadTable("English"));
    French = new Table(ReadTable("French"));
  }
  static void TearDownTestSuite() {
    delete English;
    delete French;
  }
  static inline const Table* English = nullptr;
  static inline const Table* French = nullptr;
};

TEST_F(LocalizationContent, BothLanguagesHoldTheSameKeys) {
  // With an empty English table the first loop would check nothing, so the test stops here. An
  // empty French table needs no such line: each English key would then be reported as missing.
  ASSERT_FALSE(English->empty());
  // Each loop sees only one direction. A key found in French alone passes this one and is caught
  // by the next.
  for (const auto& [key, text] : *English) EXPECT_EQ(French->count(key), 1u) << key << " has no French text";
  for (const auto& [key, text] : *French) EXPECT_EQ(English->count(key), 1u) << key << " has no English text";
}

TEST_F(LocalizationContent, EveryKeyTheRulesShowIsTranslated) {
  // The languages are checked apart, so a key missing in both gives two failures, each naming its
  // language.
  for (const std::string& key : KeysTheRulesShow()) {
    EXPECT_EQ(English->count(key), 1u) << key << " is missing in English";
    EXPECT_EQ(French->count(key), 1u) << key << " is missing in French";
  }
}

TEST_F(LocalizationContent, PlaceholdersAreExactlyThoseTheRulesFillIn) {
  const auto& filled = FilledPlaceholders();
  for (const Table* table : {English, French}) {
    for (const auto& [key, text] : *table) {
      const auto expected = filled.find(key);
      // The sets must be equal, so a placeholder left out fails as well as one too many. A
      // "SellConfirm" with "{ITEM}" but no "{CROWNS}" fails, and so does "{NAME}" in a text that
      // has no entry in the filled table, since it is compared with an empty set.
      EXPECT_EQ(PlaceholdersOf(text), expected == filled.end() ? Placeholders{} : expected->second)
          << (table == English ? "English " : "French ") << key << ": " << text;
    }
  }
}

TEST_F(LocalizationContent, TextsAreWrittenTheWayTheGameReadsThem) {
  for (const Table* table : {English, French}) {
    for (const auto& [key, text] : *table) {
      EXPECT_FALSE(text.empty()) << key << " would show nothing";
      // This sees the text after JSON decoding: "\n" in the file has become a real line break and
      // is refused, while "\\n" has become a backslash and an n, and passes.
      EXPECT_EQ(text.find('\n'), std::string::npos) << key << ": write a line break as backslash and n";
    }
  }
}

// English sets no space before "!", "?", ":" or ";"; French a narrow no-break space (U+202F), which keeps the
// mark on its word's line, and the same before "%". Amounts of crowns in running text are lower case.
TEST_F(LocalizationContent, PunctuationFollowsEachLanguage) {
  // This one character takes three bytes in UTF-8, and the positions and sizes below count bytes,
  // not characters.
  const std::string narrow = "\u202F";
  for (const auto& [key, text] : *English) {
    for (const char* spaced : {" !", " ?", " :", " ;"})
      EXPECT_EQ(text.find(spaced), std::string::npos) << "English " << key << ": " << text;
  }
  for (const auto& [key, text] : *French) {
    // The marks are ASCII, so they cannot match a byte inside an accented letter. Each mark is
    // judged alone: in "?!" the second one fails, as the byte before it belongs to the first mark
    // and not to a space.
    for (size_t at = text.find_first_of("!?:;%"); at != std::string::npos; at = text.find_first_of("!?:;%", at + 1)) {
      // The size test comes first because the subtraction is unsigned and would wrap round for a
      // mark in the first three bytes. In "Oui", narrow space, "!" the mark is at byte 6, and
      // bytes 3 to 5 are compared.
      EXPECT_TRUE(at >= narrow.size() && text.compare(at - narrow.size(), narrow.size(), narrow) == 0)
          << "French " << key << " wants a narrow no-break space before \"" << text[at] << "\": " << text;
    }
  }
  // at() throws when the key is missing, which fails the test instead of comparing with an empty
  // text.
  EXPECT_EQ(English->at("Crown"), "crown");
  EXPECT_EQ(English->at("Crowns"), "crowns");
  EXPECT_EQ(French->at("Crown"), "couronne");
  EXPECT_EQ(French->at("Crowns"), "couronnes");
}

}  // namespace
}  // namespace game
