// Documents that must be refused: each gives no record and an error naming the member path of the fault.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/records/catalogue_document.h"
#include "game/records/json_checks.h"
#include "game/records/save_check.h"
#include "game/records/save_document.h"

namespace game {
namespace {

// One refused document and its expected error. Name becomes part of the test's name, so it must be
// unique within its suite and made of letters and digits. Path is compared in full, and an empty
// one means the fault belongs to the document as a whole. MessagePart only has to occur in the
// message, so a row can pin just the words that matter. Json is a std::string because one row
// holds a NUL byte in the middle.
struct BadDocument {
  const char* Name;
  std::string Json;
  std::string Path;
  std::string MessagePart;
};

// Failures name the case, not the bytes of the parameter.
void PrintTo(const BadDocument& c, std::ostream* out) { *out << c.Name; }

// The brackets balance, so the text is valid JSON and depth is its only peculiarity. Nested(3)
// gives "[[[]]]". An object around it adds one level: a member holding Nested(32) makes 33 levels.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// The path "[0][0]..." of the innermost of `depth` nested arrays.
std::string Indices(size_t depth) {
  // The outermost array has no index of its own, so the array at level n of a nest is reached with
  // n - 1 indices.
  std::string path;
  for (size_t i = 0; i < depth; ++i) path += "[0]";
  return path;
}

// A valid chest entry used as filler. With three of them in front, a fault in the fourth must be
// reported at ChestItems[3], which shows that the index is really counted.
const std::string Entry = R"({"Item":{"Id":1},"Nb":1})";

class BadSaveDocument : public ::testing::TestWithParam<BadDocument> {};

// Runs the same text through both ways of reading a save, the one that builds a Player and the one
// that only checks. A rule added to one of them has to be added to the other with the same
// wording, or the last comparison fails.
TEST_P(BadSaveDocument, IsRefusedWithThePathOfTheFault) {
  const BadDocument& c = GetParam();
  const base::Result<Player> read = ReadSaveDocument(c.Json);
  // Stops here if the document was accepted, because there would be no error to look into.
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error().Path, c.Path);
  EXPECT_NE(read.Error().Message.find(c.MessagePart), std::string::npos) << read.Error().ToString();
  // The one-pass check that builds no record refuses it with the very same error.
  const base::Result<SaveSummary> checked = CheckSaveDocument(c.Json);
  ASSERT_FALSE(checked.Ok());
  // Comparing the whole text also covers the part of the message that the row leaves open.
  EXPECT_EQ(checked.Error().ToString(), read.Error().ToString());
}

// Faults of the text carry a byte offset and no path: the truncated row is 31 bytes long and fails
// at byte 31, its end. Faults of a value carry the record's spelling, so "chestitems" is reported
// as ChestItems, while a member given twice carries the spelling of its second appearance, such as
// "pseudo". A bad map key is reported at the map, a bad map value at the key. For depth, the
// document's object is level 1, so Extra with 32 arrays breaks the limit at its innermost array,
// behind 31 indices.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSaveDocument,
    ::testing::Values(
        BadDocument{"Empty", "", "", "not valid JSON at byte 0"},
        BadDocument{"Truncated", R"({"Crowns":1,"ChestItems":[{"Nb")", "", "not valid JSON at byte 31"},
        BadDocument{"TrailingText", R"({"Crowns":1} {})", "", "not valid JSON at byte 13"},
        BadDocument{"NulByteThenMore", std::string(R"({"Crowns":1})") + '\0' + "garbage", "", "at byte 12: a NUL byte"},
        BadDocument{"Comment", "{/* note */}", "", "not valid JSON at byte 1"},
        BadDocument{"InvalidUtf8InAText", "{\"Pseudo\":\"ab\xC3\x28\"}", "", "not valid JSON at byte"},
        BadDocument{"InvalidUtf8InAName", "{\"Ps\xFF\":1}", "", "not valid JSON at byte"},
        BadDocument{"EncodedSurrogate", "{\"Pseudo\":\"\xED\xA0\x80\"}", "", "not valid JSON at byte"},
        BadDocument{"NotAnObject", "[]", "", "expected an object, found an array"},
        BadDocument{"Null", "null", "", "expected an object, found null"},
        BadDocument{"TextForANumber", R"({"Crowns":"12"})", "Crowns", "expected a number, found a string"},
        BadDocument{"BoolForANumber", R"({"Crowns":true})", "Crowns", "expected a number, found a bool"},
        BadDocument{"NumberForABool", R"({"TutorialReward":1})", "TutorialReward", "expected true or false"},
        BadDocument{"NumberForAText", R"({"Name":5})", "Name", "expected a string, found a number"},
        BadDocument{"AboveInt32", R"({"Crowns":2147483648})", "Crowns", "2147483648 is out of 32-bit range"},
        BadDocument{"BelowInt32", R"({"Crowns":-2147483649})", "Crowns", "out of 32-bit range"},
        BadDocument{"AboveInt64", R"({"Crowns":99999999999999999999})", "Crowns", "out of 32-bit range"},
        BadDocument{"HugeExponent", R"({"Crowns":1e300})", "Crowns", "out of 32-bit range"},
        BadDocument{"Fraction", R"({"Crowns":2.5})", "Crowns", "expected a whole number, found 2.5"},
        BadDocument{"FractionShownInShortestForm", R"({"Crowns":2.7})", "Crowns", "found 2.7"},
        BadDocument{"TinyFraction", R"({"Crowns":1.0000000000000002})", "Crowns", "found 1.0000000000000002"},
        BadDocument{"RecordForAList", R"({"ChestItems":{"Nb":1}})", "ChestItems", "expected an array, found an object"},
        BadDocument{"ListForARecord", R"({"CurrentCity":[1,2]})", "CurrentCity", "expected an object, found an array"},
        BadDocument{"NullEntryInAList", R"({"ChestItems":[null]})", "ChestItems[0]", "expected an object, found null"},
        BadDocument{"FaultDeepInAList", R"({"ChestItems":[)" + Entry + "," + Entry + "," + Entry + R"(,{"Nb":"three"}]})",
                    "ChestItems[3].Nb", "expected a number, found a string"},
        BadDocument{"PathUsesTheRecordsNames", R"({"chestitems":[{"ITEM":{"type":"Sword"}}]})", "ChestItems[0].Item.Type",
                    "\"Sword\" is no ItemTypes member"},
        BadDocument{"FaultInANestedCell", R"({"FarmDatas":[{},{"City":{"Position":{"x":"1"}}}]})",
                    "FarmDatas[1].City.Position.x", "expected a number"},
        BadDocument{"CellOfTheWrongForm", R"({"WoodsTiles":[[3,-2]]})", "WoodsTiles[0]", "expected an object, found an array"},
        BadDocument{"NestedToTheLimitWhereACellIsExpected", R"({"WoodsTiles":)" + Nested(JsonDepthLimit - 1) + "}",
                    "WoodsTiles[0]", "expected an object, found an array"},
        BadDocument{"NestedPastTheLimit", R"({"Extra":)" + Nested(JsonDepthLimit) + "}",
                    "Extra" + Indices(JsonDepthLimit - 1), "nested deeper than 32 arrays and objects"},
        BadDocument{"MemberGivenTwice", R"({"WoodsTiles":[{"x":1}],"WoodsTiles":[{"y":2}]})", "WoodsTiles",
                    "member given twice"},
        BadDocument{"MemberGivenTwiceInAnEntry", R"({"ChestItems":[)" + Entry + R"(,{"Nb":1,"Item":{},"Nb":2}]})",
                    "ChestItems[1].Nb", "member given twice"},
        BadDocument{"LoneSurrogateEscape", R"({"Pseudo":"Zo\udc00"})", "Pseudo", "a \\u escape that is not text"},
        BadDocument{"EnumerationNumberNoMember", R"({"Dungeons":[{"Element":9}]})", "Dungeons[0].Element",
                    "9 is no Elements member"},
        BadDocument{"EnumerationNameNoMember", R"({"Companions":[{"City":{"Element":"Water"}}]})",
                    "Companions[0].City.Element", "\"Water\" is no Elements member"},
        BadDocument{"EnumerationOfTheWrongForm", R"({"Dungeons":[{"AttackType":[]}]})", "Dungeons[0].AttackType",
                    "expected a number or a member name, found an array"},
        BadDocument{"EnumerationFraction", R"({"Dungeons":[{"AttackType":1.5}]})", "Dungeons[0].AttackType",
                    "expected a whole number"},
        BadDocument{"MapKeyNoMember", R"({"SpecializationsXp":{"Fire":1,"Fyre":2}})", "SpecializationsXp",
                    "\"Fyre\" is no SpecializationTypes member"},
        BadDocument{"MapKeyNumberNoMember", R"({"SpecializationsTier":{"26":1}})", "SpecializationsTier",
                    "\"26\" is no SpecializationTypes member"},
        BadDocument{"MapKeyLongTextIsCutInTheMessage", R"({"NbPlantsByType":{")" + std::string(500, 'z') + R"(":1}})",
                    "NbPlantsByType", "zzz...\" is no"},
        BadDocument{"MapValueText", R"({"SpecializationsXp":{"Fire":"x"}})", "SpecializationsXp.Fire", "found a string"},
        BadDocument{"MapValueNull", R"({"SpecializationsXp":{"22":null}})", "SpecializationsXp.22", "found null"},
        BadDocument{"ListForAMap", R"({"NbCraftsByType":[1]})", "NbCraftsByType", "expected an object, found an array"},
        // Names equal ignoring letter case are one member, as the readers match them.
        BadDocument{"MemberGivenTwiceInOtherLetterCase", R"({"crowns":1,"Crowns":2})", "Crowns",
                    R"(member given twice in one object, as "crowns" and "Crowns")"},
        BadDocument{"PseudoGivenTwiceInOtherLetterCase", R"({"Pseudo":"Ann","pseudo":"Bob"})", "pseudo",
                    "member given twice"},
        BadDocument{"DeviceIdGivenTwiceInOtherLetterCase",
                    R"({"deviceuniqueidentifier":"device-1","DeviceUniqueIdentifier":"device-2"})",
                    "DeviceUniqueIdentifier", "member given twice"},
        BadDocument{"MemberGivenTwiceInOtherLetterCaseInAnEntry", R"({"ChestItems":[)" + Entry + R"(,{"Nb":1,"nB":2}]})",
                    "ChestItems[1].nB", "member given twice"},
        BadDocument{"MapKeyGivenTwiceInOtherLetterCase", R"({"SpecializationsXp":{"Fire":1,"FIRE":2}})",
                    "SpecializationsXp.FIRE", "member given twice"},
        // A fault of the text wins over a fault of a value's form met before it.
        BadDocument{"FormFaultThenTruncated", R"({"Crowns":"x","Nb":)", "", "not valid JSON at byte 19"},
        BadDocument{"FormFaultThenMemberTwice", R"({"ChestItems":{},"Name":1,"Name":2})", "Name", "member given twice"},
        BadDocument{"FormFaultThenMemberTwiceInOtherLetterCase", R"({"Crowns":"x","crowns":1})", "crowns",
                    "member given twice"},
        BadDocument{"FormFaultThenNestedTooDeep", R"({"Crowns":[],"Extra":)" + Nested(JsonDepthLimit) + "}",
                    "Extra" + Indices(JsonDepthLimit - 1), "nested deeper than 32"}),
    [](const ::testing::TestParamInfo<BadDocument>& info) { return info.param.Name; });

// A suite of its own lets the catalogue rows reuse BadDocument and repeat names such as Truncated
// without a clash.
class BadCatalogueDocument : public ::testing::TestWithParam<BadDocument> {};

// A catalogue is an array at the top, so the path of a faulty entry begins with its index, as in
// [1].ID.
TEST_P(BadCatalogueDocument, IsRefusedWithThePathOfTheFault) {
  const BadDocument& c = GetParam();
  const base::Result<std::vector<Item>> read = ReadCatalogueDocument(c.Json);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error().Path, c.Path);
  EXPECT_NE(read.Error().Message.find(c.MessagePart), std::string::npos) << read.Error().ToString();
}

// Puts twelve valid items, 0 to 11, before the one under test, so the fault must be reported at
// the two-digit index [12]. The type is pasted in as raw JSON: a name has to bring its own quotes,
// and a number such as -1 goes without them.
std::string ThirteenItemsWithLastType(const std::string& type) {
  std::string json = "[";
  for (int i = 0; i < 12; ++i) json += R"({"Id":)" + std::to_string(i) + R"(,"Type":"Tool"},)";
  return json + R"({"Id":12,"Type":)" + type + "}]";
}

// With no object around the arrays, Nested(32) stays exactly within the limit and fails just
// because entry [0] is an array and not a record. The nest of 100000 must be refused at level 33,
// behind 32 indices, so its error does not depend on how much deeper the text goes. The last
// argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogueDocument,
    ::testing::Values(
        BadDocument{"NotAnArray", R"({"Id":1})", "", "expected an array, found an object"},
        BadDocument{"Truncated", R"([{"Id":1},{"Id")", "", "not valid JSON at byte 15"},
        BadDocument{"EntryNotARecord", R"([{"Id":1},5])", "[1]", "expected an object, found a number"},
        BadDocument{"TypeNoMember", ThirteenItemsWithLastType(R"("Weapons")"), "[12].Type",
                    "\"Weapons\" is no ItemTypes member"},
        BadDocument{"TypeNumberNoMember", ThirteenItemsWithLastType("-1"), "[12].Type", "-1 is no ItemTypes member"},
        BadDocument{"ImageNotText", R"([{"Image":3}])", "[0].Image", "expected a string, found a number"},
        BadDocument{"StackableNotBool", R"([{"Stackable":"yes"}])", "[0].Stackable", "expected true or false"},
        BadDocument{"MemberGivenTwiceInOtherLetterCase", R"([{"Id":1},{"Id":2,"ID":3}])", "[1].ID",
                    "member given twice"},
        BadDocument{"NestedToTheLimit", Nested(JsonDepthLimit), "[0]", "expected an object, found an array"},
        BadDocument{"NestedPastTheLimit", Nested(100000), Indices(JsonDepthLimit), "nested deeper than 32"}),
    [](const ::testing::TestParamInfo<BadDocument>& info) { return info.param.Name; });

// An unknown member may hold anything the JSON reader takes, as deep as it goes: it is skipped, not walked.
TEST(DocumentNesting, DeepUnknownMemberIsIgnored) {
  // The object and 31 arrays make 32 levels, the deepest nest still taken; one array more is the
  // refused NestedPastTheLimit row. Crowns is read back to show that skipping Extra leaves the
  // known members intact.
  const base::Result<Player> read = ReadSaveDocument(R"({"Crowns":3,"Extra":)" + Nested(JsonDepthLimit - 1) + "}");
  ASSERT_TRUE(read.Ok()) << read.Error().ToString();
  EXPECT_EQ(read.Value().Crowns, 3);
}

}  // namespace
}  // namespace game
