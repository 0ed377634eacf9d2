/*
 * Drives the save document both ways: records are written to JSON and compared byte for byte or by
 * fragment, and JSON is read back and compared with the record expected. RichPlayer supplies one
 * fully filled record, which the writing and round-trip tests share and which must come out the
 * same on every call. Reading goes through the helper Read, which also puts the text through the
 * one-pass check and compares the members both return. A text that only one of the two accepts
 * therefore fails the test that used it.
 */
#include "game/records/save_document.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/records/enum_names.h"
#include "game/records/save_check.h"

namespace game {
namespace {

// Tier 2 and one craft are fixed, and what is not set here keeps the default of Item. The
// fragments expected from the writer spell these values out, so a change here must be made there
// too.
Item MakeItem(int32_t id, std::string name, ItemTypes type, ItemSubtypes subtype, int32_t maxDurability = 0) {
  Item item;
  item.Id = id;
  item.MaxDurability = maxDurability;
  item.Name = std::move(name);
  item.Tier = 2;
  item.NbCrafts = 1;
  item.Type = type;
  item.Subtype = subtype;
  return item;
}

// Every kind of value the save document carries, with the awkward ones: negative cells, an empty and a
// planted plot, an enchanted tool worn below its MaxDurability, texts outside ASCII and with characters that
// must be escaped, maps whose insertion order is not value order.
Player RichPlayer() {
  // The run-time members are left at their defaults: they are not written, so other values would
  // be lost on the way and the record read back would differ.
  Player player;
  player.WoodsTiles = {{3, -2}, {0, 0}, {-7, 12}};
  player.HuntsTiles = {{-1, -1}};
  player.CurrentCity = City(3, {4, -5}, Elements::Lightning);
  player.VersionNumber = "1.4.2";
  player.WorldX = -3;
  player.WorldY = 9;
  player.Name = "Zoë Ågren";
  player.Pseudo = "火の \"quoted\" \\ tab\there";
  // An absent text is written as null, not as an empty string.
  player.Email = std::nullopt;
  player.IdToken = "eyJhbGciOi.payload.sig";
  // The largest 32-bit value; ActionPoints below takes the smallest, so both ends of the range
  // pass through writer and reader.
  player.Crowns = 2147483647;
  player.NbChestSlotsUnlocked = 40;
  player.DeviceUniqueIdentifier = "device-42";
  player.TutorialReward = true;
  player.TutorialStep = 7;
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, even with a minus
  // before it.
  player.ActionPoints = -2147483647 - 1;
  player.LastTavernResetTimestamp = 1766400000;

  Item seed = MakeItem(31, "T2_FIRE_SEED", ItemTypes::Seed, ItemSubtypes::Fire);
  seed.Image = "FIRE_SEED";
  seed.SeedChance = 33;
  seed.GrowSpeed = 900;
  seed.Stackable = true;
  FarmData planted;
  planted.Item = seed;
  planted.StartTimestamp = 1766400100;
  planted.City = City(1, {2, 3}, Elements::Fire);
  FarmData empty;
  // Only the city is set, so this plot is written with a null Item and StartTimestamp 0.
  empty.City = City(2, {-8, 0}, Elements::Ice);
  player.FarmDatas = {planted, empty};

  Item tool = MakeItem(12, "T2_WOOD_TOOL", ItemTypes::Tool, ItemSubtypes::Wood, 20);
  tool.IsCraftable = true;
  tool.IsEnchantable = true;
  ItemData worn(tool, 1, 0, Elements::Earth, 3);
  // Set after construction, because the constructor starts Durability at MaxDurability, here 20. A
  // reader that fell back to the maximum would turn this 3 into 20.
  worn.Durability = 3;
  worn.IsEquipped = true;
  ItemData stack(seed, 17, 0, std::nullopt, 0);
  ItemData helmet(MakeItem(50, "T2_MEDIUM_HELMET", ItemTypes::Helmet, ItemSubtypes::Medium), 1, 45, Elements::Ice, 1);
  player.ChestItems = {worn, stack, helmet};

  for (Elements element : {Elements::Fire, Elements::Ice, Elements::Lightning, Elements::Earth}) {
    Dungeon dungeon;
    dungeon.Element = element;
    // The floor differs with each element, so dungeons that change places are noticed: Fire is 1
    // and gets floor 2.
    dungeon.Floor = static_cast<int32_t>(element) + 1;
    dungeon.ArmorTypeForbidded = ArmorTypes::HeavyShoulders;
    dungeon.WeaponTypeForbidded = WeaponTypes::CrossbowWeapon;
    dungeon.AttackType = ItemSubtypes::Medium;
    player.Dungeons.push_back(dungeon);
  }
  Companion hired(3, ItemSubtypes::Leather, 3600, 12, City(4, {9, 9}, Elements::Earth));
  // A new companion has StartTimestamp -1, so 0 is a saved value that must not be taken for an
  // absent one. The second companion below keeps its constructor state.
  hired.StartTimestamp = 0;
  hired.IsDone = true;
  player.Companions = {hired, Companion(1, ItemSubtypes::Mineral, 600, 2, City(1, {2, 3}, Elements::Fire))};

  // Insertion order deliberately not value order.
  const auto members = EnumMembers<SpecializationTypes>();
  // Walks the members from the highest value to the lowest, so Earth (25) goes in first and
  // LightArmor (0) last. A writer that sorted the keys would fail the fragments that start with
  // Earth.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    const int32_t value = static_cast<int32_t>(*it);
    player.SpecializationsXp.Set(*it, value * 100);
    // Keeps the tier from 1 to 6: for Earth 25 % 6 is 1, which gives tier 2.
    player.SpecializationsTier.Set(*it, 1 + value % 6);
    player.NbCraftsByType.Set(*it, value);
    // Negative counts show that map values keep their sign.
    player.NbHarvestsByType.Set(*it, -value);
    player.NbPlantsByType.Set(*it, 0);
    player.NbEnchantsByType.Set(*it, 7);
  }
  player.NbCrownsWon = 5;
  return player;
}

// The record the document reads into; the one-pass check must take it too, with the same members the
// server keeps.
Player Read(const std::string& json) {
  // Expectations are used rather than assertions because an assertion of GoogleTest can only leave
  // a function that returns void.
  base::Result<Player> read = ReadSaveDocument(json);
  EXPECT_TRUE(read.Ok()) << read.Error().ToString() << "\n in " << json;
  const base::Result<SaveSummary> checked = CheckSaveDocument(json);
  EXPECT_TRUE(checked.Ok()) << checked.Error().ToString() << "\n in " << json;
  // Values are compared only when both passes succeeded, as a failed one has no value to give.
  if (read.Ok() && checked.Ok()) {
    EXPECT_EQ(checked.Value().DeviceUniqueIdentifier, read.Value().DeviceUniqueIdentifier);
    EXPECT_EQ(checked.Value().Pseudo, read.Value().Pseudo);
    EXPECT_EQ(checked.Value().DungeonPointsPerDay, read.Value().DungeonPointsPerDay);
  }
  // After a failure the caller gets a new record, so its own comparisons may fail as well; the
  // message with the JSON is the one to look at first.
  return read.Ok() ? read.Value() : Player();
}

TEST(SaveDocumentWriting, NewRecordIsCompactInTheDocumentOrder) {
  // The whole text is compared, so adding, moving or renaming a written member needs a change
  // here. Absent texts and the city are null, while lists and maps without entries are [] and {}.
  EXPECT_EQ(WriteSaveDocument(Player()),
            R"({"WoodsTiles":[],"HuntsTiles":[],"TutorialReward":false,"FarmDatas":[],"ChestItems":[],)"
            R"("Dungeons":[],"Companions":[],"SpecializationsXp":{},"SpecializationsTier":{},"NbCraftsByType":{},)"
            R"("NbHarvestsByType":{},"NbPlantsByType":{},"NbEnchantsByType":{},"CurrentCity":null,)"
            R"("VersionNumber":null,"DungeonPointsPerDay":4,"WorldX":1,"WorldY":13,"PushId":null,"Name":null,)"
            R"("Pseudo":null,"Email":null,"IdToken":null,"NbAdsWatched":0,"Crowns":0,"NbChestSlotsUnlocked":0,)"
            R"("DeviceUniqueIdentifier":null,"MaxPowerReached":0,"TutorialStep":0,"ActionPoints":24,)"
            R"("MaxActionPoints":48,"DungeonPoints":4,"MaxDungeonPoints":8,"LastTavernResetTimestamp":0,)"
            R"("NbActionPointsUsed":0,"NbDungeonPointsUsed":0,"NbDungeonVictories":0,"NbDungeonDefeats":0,)"
            R"("NbTotalAdsWatched":0,"NbCrownsWon":0})");
}

TEST(SaveDocumentWriting, RecordsHaveAllTheirMembersInDeclaredOrder) {
  const std::string json = WriteSaveDocument(RichPlayer());
  // Each fragment runs over neighbouring members, so it fixes their order as well as their values.
  // Enumerations are written as numbers when they are values, such as "Element":1 for Fire, but as
  // names when they are map keys, such as "Earth". Some fragments stop in the middle of a list,
  // where the comma shows that another entry follows.
  const std::string expected[] = {
      R"("WoodsTiles":[{"x":3,"y":-2},{"x":0,"y":0},{"x":-7,"y":12}])",
      R"("FarmDatas":[{"Item":{"Id":31,"MaxDurability":0,"Name":"T2_FIRE_SEED","Image":"FIRE_SEED","Tier":2,)"
      R"("NbCrafts":1,"SeedChance":33,"IsCraftable":false,"IsEnchantable":false,"GrowSpeed":900,"Type":2,)"
      R"("Subtype":5,"Stackable":true},"StartTimestamp":1766400100,"City":{"Id":1,"Position":{"x":2,"y":3},)"
      R"("Element":1}},{"Item":null,"StartTimestamp":0,"City":{"Id":2,"Position":{"x":-8,"y":0},"Element":2}}])",
      R"("ChestItems":[{"Item":{"Id":12,"MaxDurability":20,"Name":"T2_WOOD_TOOL","Image":null,"Tier":2,)"
      R"("NbCrafts":1,"SeedChance":0,"IsCraftable":true,"IsEnchantable":true,"GrowSpeed":0,"Type":10,)"
      R"("Subtype":1,"Stackable":false},"Durability":3,"Power":0,"Nb":1,"IsEquipped":true,"Element":4,)"
      R"("ElementLevel":3},)",
      R"("Dungeons":[{"Floor":2,"BestFloor":1,"Level":1,"BestLevel":1,"StartTimestamp":-1,)"
      R"("ArmorTypeForbidded":14,"WeaponTypeForbidded":3,"Element":1,"AttackType":13},)",
      R"("Companions":[{"Tier":3,"ItemSubtype":2,"Time":3600,"NbRessources":12,)"
      R"("City":{"Id":4,"Position":{"x":9,"y":9},"Element":4},"StartTimestamp":0,"IsDone":true},)",
      R"("SpecializationsXp":{"Earth":2500,"Lightning":2400,)",
      R"("LightArmor":0},"SpecializationsTier":{"Earth":2,)",
      R"("CurrentCity":{"Id":3,"Position":{"x":4,"y":-5},"Element":3},"VersionNumber":"1.4.2",)",
      R"("Name":"Zoë Ågren","Pseudo":"火の \"quoted\" \\ tab\there","Email":null,)",
      R"("Crowns":2147483647,)",
      R"("ActionPoints":-2147483648,)",
  };
  // The entire document is printed with the missing fragment, since the search cannot tell where
  // the two part.
  for (const std::string& part : expected) EXPECT_NE(json.find(part), std::string::npos) << part << "\n in " << json;
}

TEST(SaveDocumentWriting, RunTimeMembersAreNeverWritten) {
  Player player = RichPlayer();
  player.FarmSlotToPlant = 1;
  player.NbFloatingText = 4;
  const std::string json = WriteSaveDocument(player);
  EXPECT_EQ(json.find("FarmSlotToPlant"), std::string::npos);
  EXPECT_EQ(json.find("NbFloatingText"), std::string::npos);
  // Comparing with an untouched record shows that the two members change nothing else in the text
  // either.
  EXPECT_EQ(json, WriteSaveDocument(RichPlayer()));
}

// Texts that are not UTF-8 must not make a document every reader refuses: each bad byte becomes U+FFFD.
TEST(SaveDocumentWriting, InvalidUtf8InATextIsReplacedSoTheDocumentStaysReadable) {
  Player player;
  // Four bytes are bad: C3 has no continuation byte after it, FF cannot occur in UTF-8, and E2 82
  // is a character of three bytes cut after two. The bracket after C3 is valid and must be kept.
  player.Pseudo = std::string("ab\xC3") + "(\xFF" + "\xE2\x82";
  const std::string json = WriteSaveDocument(player);
  // One replacement stands for each bad byte, so the cut character gives two of them, not one.
  EXPECT_NE(json.find("\"Pseudo\":\"ab\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos) << json;
  EXPECT_EQ(Read(json).Pseudo, "ab\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(SaveDocumentRoundTrip, WriteReadWriteGivesTheSameBytesAndRecord) {
  // Leaves the city absent and the chest empty in a record that is otherwise full, so both forms
  // are written among filled neighbours.
  Player withoutCity = RichPlayer();
  withoutCity.CurrentCity.reset();
  withoutCity.ChestItems.clear();
  for (const Player& original : {RichPlayer(), withoutCity, Player()}) {
    const std::string first = WriteSaveDocument(original);
    const Player read = Read(first);
    // Equal records show that the values survive; the second write below shows that order and form
    // do too.
    EXPECT_EQ(read, original);
    EXPECT_EQ(WriteSaveDocument(read), first);
  }
}

// The document with every member name and map key in small letters: each string followed by ':'.
std::string WithNamesInSmallLetters(const std::string& json) {
  std::string lowered = json;
  size_t open = 0;
  bool inString = false;
  for (size_t i = 0; i < lowered.size(); ++i) {
    // Steps over the escaped character, so that the \" inside Pseudo does not count as the end of
    // the string.
    if (inString && lowered[i] == '\\') {
      ++i;
    } else if (lowered[i] == '"') {
      inString = !inString;
      // True just after an opening quote, whose place is kept until it is known whether a colon
      // follows the closing one. That colon must come at once, as it does in the compact text of
      // the writer.
      if (inString) {
        open = i;
      } else if (i + 1 < lowered.size() && lowered[i + 1] == ':') {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes outside ASCII can be. One byte replaces one byte, so i stays valid.
        for (size_t k = open; k < i; ++k) lowered[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[k])));
      }
    }
  }
  return lowered;
}

TEST(SaveDocumentRoundTrip, NamesInAnyLetterCaseReadIntoTheSameRecord) {
  const std::string written = WriteSaveDocument(RichPlayer());
  const std::string lowered = WithNamesInSmallLetters(written);
  // These three assertions test the helper first: names and map keys must be lowered and values
  // left alone, or the final comparison would prove nothing.
  ASSERT_EQ(lowered.find("ChestItems"), std::string::npos);
  ASSERT_NE(lowered.find("\"specializationsxp\":{\"earth\":2500"), std::string::npos);
  ASSERT_NE(lowered.find("T2_WOOD_TOOL"), std::string::npos);  // values keep their letters
  EXPECT_EQ(Read(lowered), RichPlayer());
}

// One document and the expectations on the record read from it. Check returns void, so assertions
// may be used inside it; a failed one leaves only Check.
struct ReadCase {
  const char* Name;
  std::string Json;
  std::function<void(const Player&)> Check;
};

// Failures name the case, not the bytes of the parameter.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.Name; }

// Left without its closing brace, so that a case can add members to the entry before closing it.
// It gives no Durability, Element or ElementLevel, which leaves those to the case or the defaults.
const std::string ToolEntry =
    R"({"Item":{"Id":12,"MaxDurability":20,"Name":"T2_WOOD_TOOL","Type":10,"Subtype":1},"Nb":1)";

class SaveDocumentReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SaveDocumentReading, ReadsAsThePlayerExpects) {
  const ReadCase& c = GetParam();
  // Read has already reported a refused document by now, and Check then runs on a new record.
  c.Check(Read(c.Json));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDocumentReading,
    ::testing::Values(
        ReadCase{"MapKeyByName", R"({"SpecializationsXp":{"Fire":5}})",
                 [](const Player& p) {
                   ASSERT_EQ(p.SpecializationsXp.size(), 1u);
                   EXPECT_EQ(p.SpecializationsXp.at(SpecializationTypes::Fire), 5);
                 }},
        ReadCase{"MapKeyByNumber", R"({"SpecializationsXp":{"22":5}})",
                 [](const Player& p) {
                   // The key "22" is Fire's number written as a string, since JSON has no other
                   // kind of key.
                   ASSERT_EQ(p.SpecializationsXp.size(), 1u);
                   EXPECT_EQ(p.SpecializationsXp.at(SpecializationTypes::Fire), 5);
                 }},
        ReadCase{"MapKeyGivenTwiceKeepsItsPlaceAndTheLastValue", R"({"NbCraftsByType":{"Wood":1,"Ice":2,"20":3}})",
                 [](const Player& p) {
                   // "20" is Wood's number, so the third key names the first entry again. To the
                   // JSON reader the two spellings are different members, so the text is not
                   // refused as a duplicate, and the map settles it: two entries, Wood still first
                   // but now 3.
                   ASSERT_EQ(p.NbCraftsByType.size(), 2u);
                   EXPECT_EQ(p.NbCraftsByType.begin()->first, SpecializationTypes::Wood);
                   EXPECT_EQ(p.NbCraftsByType.at(SpecializationTypes::Wood), 3);
                 }},
        ReadCase{"MemberNameIgnoringCase", R"({"crowns":12,"WORLDX":-4,"chestITEMS":[]})",
                 [](const Player& p) {
                   EXPECT_EQ(p.Crowns, 12);
                   EXPECT_EQ(p.WorldX, -4);
                 }},
        // What the server keeps beside a save (Read checks the one-pass check takes the same) is read
        // under a name in any letter case too.
        ReadCase{"KeptMembersUnderNamesInOtherLetterCase",
                 R"({"pseudo":"Zo\u00e9","DEVICEUNIQUEIDENTIFIER":"device-7","dungeonPointsPerDay":6})",
                 [](const Player& p) {
                   EXPECT_EQ(p.Pseudo, "Zo\xC3\xA9");
                   EXPECT_EQ(p.DeviceUniqueIdentifier, "device-7");
                   EXPECT_EQ(p.DungeonPointsPerDay, 6);
                 }},
        ReadCase{"UnknownMembersAreIgnoredAtEveryDepth",
                 R"({"Colour":{"deep":[[1],{"x":null}]},"ChestItems":[)" + ToolEntry + R"(,"Shine":true}],"Crowns":3})",
                 [](const Player& p) {
                   // Crowns comes after the unknown members, so it is read only if their nested
                   // values were skipped to the right end.
                   EXPECT_EQ(p.Crowns, 3);
                   ASSERT_EQ(p.ChestItems.size(), 1u);
                   EXPECT_EQ(p.ChestItems[0].Item.Id, 12);
                 }},
        ReadCase{"AbsentMembersKeepTheNewRecordDefaults", R"({"WorldX":5})",
                 [](const Player& p) {
                   EXPECT_EQ(p.WorldX, 5);
                   EXPECT_EQ(p.WorldY, 13);
                   EXPECT_EQ(p.ActionPoints, 24);
                   EXPECT_EQ(p.DungeonPointsPerDay, 4);
                   EXPECT_EQ(p.NbFloatingText, -1);
                 }},
        ReadCase{"NullsKeepTheDefault", R"({"WorldY":null,"Name":null,"ChestItems":null,"CurrentCity":null,)"
                                         R"("FarmDatas":[{"Item":null,"City":null,"StartTimestamp":null}]})",
                 [](const Player& p) {
                   EXPECT_EQ(p.WorldY, 13);
                   EXPECT_FALSE(p.Name.has_value());
                   EXPECT_FALSE(p.CurrentCity.has_value());
                   // The entry is kept although everything in it is null: it counts as a plot
                   // equal to a new FarmData.
                   ASSERT_EQ(p.FarmDatas.size(), 1u);
                   EXPECT_EQ(p.FarmDatas[0], FarmData());
                 }},
        ReadCase{"ElementLevelZeroDropsTheElement", R"({"ChestItems":[)" + ToolEntry + R"(,"Element":1,"ElementLevel":0}]})",
                 [](const Player& p) {
                   ASSERT_EQ(p.ChestItems.size(), 1u);
                   // Fire is given in the text, but the rule of the ItemData constructor holds for
                   // reading too: no level, no element.
                   EXPECT_EQ(p.ChestItems[0].Element, Elements::None);
                   EXPECT_EQ(p.ChestItems[0].ElementLevel, 0);
                 }},
        ReadCase{"ElementKeptWithALevelAndGivenByName", R"({"ChestItems":[)" + ToolEntry + R"(,"element":"Ice","ElementLevel":2}]})",
                 [](const Player& p) {
                   ASSERT_EQ(p.ChestItems.size(), 1u);
                   // The element comes as a name under a member in small letters, and stays
                   // because the level is 2.
                   EXPECT_EQ(p.ChestItems[0].Element, Elements::Ice);
                   EXPECT_EQ(p.ChestItems[0].ElementLevel, 2);
                 }},
        ReadCase{"SavedDurabilityIsKeptElseTheItemsMaximum",
                 R"({"ChestItems":[)" + ToolEntry + R"(,"Durability":3,"IsEquipped":true},)" + ToolEntry + "}]}",
                 [](const Player& p) {
                   ASSERT_EQ(p.ChestItems.size(), 2u);
                   EXPECT_EQ(p.ChestItems[0].Durability, 3);
                   EXPECT_TRUE(p.ChestItems[0].IsEquipped);
                   // The second entry gives no Durability, so it takes the 20 of its item's
                   // MaxDurability.
                   EXPECT_EQ(p.ChestItems[1].Durability, 20);
                   EXPECT_FALSE(p.ChestItems[1].IsEquipped);
                 }},
        ReadCase{"CompanionKeepsItsConstructorStateUnlessSaved",
                 R"({"Companions":[{"Tier":2,"ItemSubtype":"Wood","Time":60,"NbRessources":4,)"
                 R"("City":{"id":2,"POSITION":{"X":1,"Y":-1},"Element":"Ice"}},{"Tier":1,"StartTimestamp":0,"IsDone":true}]})",
                 [](const Player& p) {
                   ASSERT_EQ(p.Companions.size(), 2u);
                   // The record is compared with one built by the constructor, so StartTimestamp
                   // and IsDone must have its values when the text leaves them out. The names
                   // inside the city are in mixed letter case, which must work at depth as well.
                   EXPECT_EQ(p.Companions[0], Companion(2, ItemSubtypes::Wood, 60, 4, City(2, {1, -1}, Elements::Ice)));
                   EXPECT_EQ(p.Companions[0].StartTimestamp, -1);
                   EXPECT_EQ(p.Companions[1].StartTimestamp, 0);
                   EXPECT_TRUE(p.Companions[1].IsDone);
                 }},
        ReadCase{"EnumerationValuesByNameOrNumber",
                 R"({"Dungeons":[{"ArmorTypeForbidded":"HeavyBoots","WeaponTypeForbidded":2,"Element":"earth",)"
                 R"("AttackType":"13"}]})",
                 [](const Player& p) {
                   ASSERT_EQ(p.Dungeons.size(), 1u);
                   EXPECT_EQ(p.Dungeons[0].ArmorTypeForbidded, ArmorTypes::HeavyBoots);
                   EXPECT_EQ(p.Dungeons[0].WeaponTypeForbidded, WeaponTypes::BowWeapon);
                   // "earth" matches although its letter case differs, unlike in EnumFromName,
                   // which takes the exact name.
                   EXPECT_EQ(p.Dungeons[0].Element, Elements::Earth);
                   // A number inside quotes is taken as the number: "13" is Medium.
                   EXPECT_EQ(p.Dungeons[0].AttackType, ItemSubtypes::Medium);
                   EXPECT_EQ(p.Dungeons[0].Floor, 1);
                   EXPECT_EQ(p.Dungeons[0].StartTimestamp, -1);
                 }},
        ReadCase{"RunTimeMembersInADocumentAreIgnored", R"({"FarmSlotToPlant":0,"NbFloatingText":6,"FarmDatas":[{}]})",
                 [](const Player& p) {
                   // The list in the text has a plot at index 0, so the slot given would fit; it
                   // is ignored all the same.
                   EXPECT_FALSE(p.FarmSlotToPlant.has_value());
                   EXPECT_EQ(p.NbFloatingText, -1);
                 }},
        ReadCase{"WholeNumbersWrittenWithAnExponentOrFraction", R"({"Crowns":1e2,"WorldX":-7.0})",
                 [](const Player& p) {
                   // 1e2 is the whole number 100, so the way it is written does not matter for an
                   // integer member.
                   EXPECT_EQ(p.Crowns, 100);
                   EXPECT_EQ(p.WorldX, -7);
                 }},
        ReadCase{"UnicodeEscapesAndRawUtf8", R"({"Pseudo":"\u00e9t\u00E9 \ud83d\ude00 ß","Name":"a\u0000b"})",
                 [](const Player& p) {
                   // The hex digits of an escape may be in either letter case, and the surrogate
                   // pair becomes one character of four bytes.
                   EXPECT_EQ(p.Pseudo, "été \xF0\x9F\x98\x80 ß");
                   // The length 3 is given because the string would otherwise end at the NUL,
                   // which must survive in the middle of a text.
                   EXPECT_EQ(p.Name, std::string("a\0b", 3));
                 }}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace game
