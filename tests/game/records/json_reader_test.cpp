// The one JSON reader: what it takes and what it refuses, with the place it names, by theme: nesting,
// members given twice, UTF-8, escapes that are not text, and RapidJSON's own syntax faults.
#include "game/records/json_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace game {
namespace {

// One input with the outcome it must have. Path and MessagePart count for a refusal only, Path
// compared whole and MessagePart as a part of the message. Names comes last with a default, so the
// five values given by Taken and Refused leave it Exact.
struct ReaderCase {
  const char* Name;
  std::string Json;
  bool Taken;
  std::string Path;         // of the refusal
  std::string MessagePart;  // of the refusal
  MemberNames Names = MemberNames::Exact;
};

// Failures name the case, not the bytes of the parameter.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.Name; }

ReaderCase Taken(const char* name, std::string json) { return {name, std::move(json), true, "", ""}; }
ReaderCase Refused(const char* name, std::string json, std::string path, std::string messagePart) {
  return {name, std::move(json), false, std::move(path), std::move(messagePart)};
}
// The case read as a record's document is: names equal ignoring letter case are one member.
ReaderCase IgnoringCase(ReaderCase c) {
  // Changes its own copy of the case, so it wraps a Taken or a Refused one alike and alters only
  // how names are compared.
  c.Names = MemberNames::IgnoringCase;
  return c;
}

// The innermost array is empty, so there are exactly depth containers and two bytes for each:
// Arrays(2) is [[]].
std::string Arrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// Objects(2) is {"a":{"a":1}}; the number in the middle is no container and adds no depth.
std::string Objects(size_t depth) {
  std::string json;
  for (size_t i = 0; i < depth; ++i) json += R"({"a":)";
  return json + "1" + std::string(depth, '}');
}
std::string Repeated(const std::string& segment, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += segment;
  return text;
}
// {"m0":0,...} with `count` members, then `extra` appended before the closing brace.
std::string ManyMembers(size_t count, const std::string& extra = "") {
  // The counted members are distinct, so a repeated name can come only from extra, which must
  // bring its own leading comma: a count of 2 with ,"m0":1 appended gives {"m0":0,"m1":0,"m0":1}.
  std::string json = "{";
  for (size_t i = 0; i < count; ++i) json += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
  return json + extra + "}";
}

class JsonReading : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(JsonReading, TakesOrRefusesNamingThePlace) {
  const ReaderCase& c = GetParam();
  // The texts of the document point into this buffer, so it is declared first and destroyed after
  // the document.
  std::string buffer;
  JsonDocument document;
  const base::Result<> read = ParseJson(c.Json, buffer, document, c.Names);
  // A wrong outcome ends the test here, before the comparisons that need a refusal.
  ASSERT_EQ(read.Ok(), c.Taken) << read.Error().ToString();
  if (c.Taken) return;
  // An empty Path is compared as strictly as a full one: a syntax fault must name no member, only
  // a byte in its message.
  EXPECT_EQ(read.Error().Path, c.Path);
  EXPECT_NE(read.Error().Message.find(c.MessagePart), std::string::npos) << read.Error().ToString();
}

// The 32 is written out while the cases use JsonDepthLimit, so a change of the limit must change
// this text too.
const std::string TooDeep = "nested deeper than 32 arrays and objects";
const std::string Twice = "member given twice in one object";
const std::string NotText = "a \\u escape that is not text (a lone UTF-16 surrogate)";

// The outermost container has the empty path, so the 33rd array lies behind 32 times [0], and the
// 33rd object behind 32 names. The path stays the same for 170000 arrays because the first
// container past the limit is the one named. In PlaceOfTheTooDeepOne three containers surround x,
// so its 30th array is the 33rd container and has 29 times [0] after x.
INSTANTIATE_TEST_SUITE_P(
    Nesting, JsonReading,
    ::testing::Values(
        Taken("ArraysAtTheLimit", Arrays(JsonDepthLimit)),
        Refused("ArraysPastTheLimit", Arrays(JsonDepthLimit + 1), Repeated("[0]", JsonDepthLimit), TooDeep),
        Refused("FarPastTheLimit", Arrays(170000), Repeated("[0]", JsonDepthLimit), TooDeep),
        Taken("ObjectsAtTheLimit", Objects(JsonDepthLimit)),
        Refused("ObjectsPastTheLimit", Objects(200000), "a" + Repeated(".a", JsonDepthLimit - 1), TooDeep),
        Refused("PlaceOfTheTooDeepOne", R"({"List":[1,{"x":)" + Arrays(JsonDepthLimit) + "}]}",
                "List[1].x" + Repeated("[0]", JsonDepthLimit - 3), TooDeep),
        Taken("DepthIsGivenBackAsContainersClose",
              "[" + Arrays(JsonDepthLimit - 1) + "," + Arrays(JsonDepthLimit - 1) + "]")),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    Duplicates, JsonReading,
    ::testing::Values(Refused("SameMemberTwice", R"({"Pseudo":"a","Pseudo":"b"})", "Pseudo", Twice),
                      Refused("SameMemberTwiceDeepInAList", R"({"ChestItems":[{"Nb":1},{"Nb":1,"Item":{},"Nb":2}]})",
                              "ChestItems[1].Nb", Twice),
                      Refused("AfterANestedObjectClosed", R"({"a":{"b":1},"c":2,"a":3})", "a", Twice),
                      Refused("SpelledWithAnEscape", R"({"a":1,"\u0061":2})", "a", Twice),
                      Refused("InALargeObject", ManyMembers(1000, R"(,"m7":1)"), "m7", Twice),
                      Refused("TheLastBeforeTheLargeObjectIsIndexed", ManyMembers(31, R"(,"m30":1)"), "m30", Twice),
                      Refused("TheFirstOnceTheLargeObjectIsIndexed", ManyMembers(32, R"(,"m0":1)"), "m0", Twice),
                      Taken("LargeObjectOfDistinctMembers", ManyMembers(5000)),
                      Taken("SameNameInSiblingObjects", R"([{"a":1},{"a":2}])"),
                      Taken("SameNameInAnObjectAndItsMember", R"({"a":{"a":{"a":1}}})"),
                      Taken("SameNameAfterTheInnerObjectClosed", R"({"a":{"b":1},"b":2})"),
                      Taken("NamesDifferingInLetterCaseReadByExactName", R"({"Pseudo":"a","pseudo":"b"})")),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.Name; });

const std::string InLetterCase = "names that differ only in letter case";

// The path carries the second spelling, the one at which the repeat is found, and the message
// quotes both. An exact repeat keeps the plain message even in this mode. Only ASCII letters are
// folded: the bytes C3 A9 and C3 89, small and capital é, stay two names.
INSTANTIATE_TEST_SUITE_P(
    DuplicatesIgnoringCase, JsonReading,
    ::testing::Values(
        IgnoringCase(Refused("NamesDifferingInLetterCase", R"({"Pseudo":"a","pseudo":"b"})", "pseudo",
                             Twice + R"(, as "Pseudo" and "pseudo" ()" + InLetterCase)),
        IgnoringCase(Refused("SameNameTwice", R"({"Pseudo":"a","Pseudo":"b"})", "Pseudo", Twice)),
        IgnoringCase(Refused("DeepInAList", R"({"ChestItems":[{"Nb":1},{"NB":1,"nb":2}]})", "ChestItems[1].nb", InLetterCase)),
        IgnoringCase(Refused("InALargeObject", ManyMembers(1000, R"(,"M7":1)"), "M7", InLetterCase)),
        IgnoringCase(Refused("TheFirstOnceTheLargeObjectIsIndexed", ManyMembers(32, R"(,"M0":1)"), "M0", InLetterCase)),
        IgnoringCase(Refused("SpelledWithAnEscape", R"({"Ab":1,"\u0061B":2})", "aB", InLetterCase)),
        IgnoringCase(Taken("LettersOutsideAsciiAreTheirOwn", "{\"\xC3\xA9\":1,\"\xC3\x89\":2}")),
        IgnoringCase(Taken("SameLettersOtherwiseSpelled", R"({"ab":1,"a_b":2,"ba":3})")),
        IgnoringCase(Taken("LargeObjectOfDistinctMembers", ManyMembers(5000))),
        IgnoringCase(Taken("SameNameInSiblingObjects", R"([{"a":1},{"A":2}])"))),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.Name; });

// Offsets count bytes from 0 and point at the first byte of the bad character. In
// CutAfterValidCharacters the text opens at byte 10, é takes 11 and 12, t takes 13, the second é
// 14 and 15, so the cut character starts at 16. A fault met earlier wins: the missing comma at
// byte 7 is reported, not the FF after it. ED A0 80 would be U+D800, which UTF-8 does not allow.
INSTANTIATE_TEST_SUITE_P(
    Utf8, JsonReading,
    ::testing::Values(Taken("TwoThreeAndFourByteCharacters", "{\"Pseudo\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}"),
                      Refused("InvalidInAText", "{\"Pseudo\":\"ab\xC3\x28\"}", "", "Invalid encoding in string"),
                      Refused("InvalidInAName", "{\"Ps\xFF\":1}", "", "not valid JSON at byte"),
                      Refused("SurrogateWrittenAsBytes", "{\"Pseudo\":\"\xED\xA0\x80\"}", "", "not valid JSON at byte"),
                      // The place is the one the parse reaches, whatever else the text holds.
                      Refused("InvalidAfterWholeWords", "{\"Pseudo\":\"12345678\xC3\"}", "",
                              "not valid JSON at byte 19: Invalid encoding in string"),
                      Refused("CutAfterValidCharacters", "{\"Pseudo\":\"\xC3\xA9t\xC3\xA9\xF0\x9F\"}", "",
                              "not valid JSON at byte 16: Invalid encoding in string"),
                      Refused("FaultOfTheTextBeforeAnInvalidByte", "{\"a\":1 \"Pseudo\":\"\xFF\"}", "",
                              "not valid JSON at byte 7: Missing a comma"),
                      Refused("ValidCharacterOutsideAText", "{\"a\":\xC3\xA9}", "",
                              "not valid JSON at byte 5: Invalid value"),
                      Refused("InvalidByteOutsideAText", "{\"a\":\xFF}", "", "not valid JSON at byte 5: Invalid value"),
                      Refused("NulByte", std::string(R"({"a":1})") + '\0', "", "not valid JSON at byte 7: a NUL byte")),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.Name; });

// A lone low surrogate is refused with the path of its text, while a high one without its pair is
// a syntax fault with no path. In EscapedBackslashThenLetters the first backslash escapes the
// second, so udc00 is plain letters. The root has no name, so its refusal has an empty path yet
// still the NotText message.
INSTANTIATE_TEST_SUITE_P(
    Escapes, JsonReading,
    ::testing::Values(Taken("EscapedCharacters", R"({"Pseudo":"Zo\u00e9 \u20ac \u0000"})"),
                      Taken("SurrogatePair", R"({"Pseudo":"\ud83d\ude00"})"),
                      Taken("EscapedBackslashThenLetters", R"({"Pseudo":"\\udc00"})"),
                      Refused("LoneLowSurrogate", R"({"Pseudo":"Zo\udc00"})", "Pseudo", NotText),
                      Refused("LastLowSurrogate", R"({"Pseudo":"\udfff"})", "Pseudo", NotText),
                      Refused("LowSurrogateBeforeAPair", R"({"Pseudo":"\udc00\ud83d\ude00"})", "Pseudo", NotText),
                      Refused("DeepInAList", R"({"ChestItems":[{"Nb":1},{"Name":"x\udfff"}]})", "ChestItems[1].Name",
                              NotText),
                      Refused("InAName", R"({"\udc00":1})", "\xed\xb0\x80", NotText),  // the name as it decodes
                      Refused("InAnArray", R"(["ok","\udc00"])", "[1]", NotText),
                      Refused("TheDocumentItself", R"("\udc00")", "", NotText),
                      Refused("HighSurrogateWithoutItsPair", R"({"Pseudo":"\ud800x"})", "",
                              "The surrogate pair in string is invalid")),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.Name; });

// A text that ends too soon is reported at its length: {"a":[1, has 8 bytes, so byte 8. In
// FaultAfterDeepNesting 31 arrays take 62 bytes, which puts the extra bracket at byte 62.
INSTANTIATE_TEST_SUITE_P(
    Syntax, JsonReading,
    ::testing::Values(Refused("Empty", "", "", "not valid JSON at byte 0"),
                      Refused("Truncated", R"({"a":[1,)", "", "not valid JSON at byte 8"),
                      Refused("TrailingText", R"({"a":1} {})", "", "not valid JSON at byte 8"),
                      Refused("Comment", "{/* note */}", "", "not valid JSON at byte 1"),
                      // Faults the parsers name differently keep their words.
                      Refused("ClosingFirst", "]", "", "not valid JSON at byte 0: The document is empty."),
                      Refused("ClosingFirstInATree", " }{}", "", "not valid JSON at byte 1: The document is empty."),
                      Refused("FaultAfterDeepNesting", Arrays(JsonDepthLimit - 1) + "]", "",
                              "not valid JSON at byte 62: The document root must not be followed by other values.")),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.Name; });

// The tree is built from the checked pass itself, its texts decoded in place in the buffer.
TEST(JsonReader, BuildsTheDocumentTreeFromThePass) {
  std::string buffer;
  JsonDocument document;
  ASSERT_TRUE(ParseJson(R"({"Pseudo":"Zo\u00e9","List":[1,{"x":-2}],"Flag":true,"Empty":null})", buffer, document));
  ASSERT_TRUE(document.IsObject());
  // The six bytes of the escape become two, so the decoded text fits where the written one stood.
  EXPECT_EQ(StringOf(document["Pseudo"]), "Zo\xC3\xA9");
  EXPECT_EQ(document["List"][1]["x"].GetInt(), -2);
  EXPECT_TRUE(document["Flag"].GetBool());
  EXPECT_TRUE(document["Empty"].IsNull());
  // The pointer must lie inside the buffer, which therefore has to stay alive and unchanged while
  // the tree is in use.
  const char* text = document["Pseudo"].GetString();
  EXPECT_TRUE(text >= buffer.data() && text < buffer.data() + buffer.size()) << "not copied out of the buffer";
}

// A text cut short by a syntax fault after its lone surrogate leaves the surrogate noted; the next pass on the
// thread must not take that note for one of its own texts.
TEST(JsonReader, ATextCutShortLeavesNothingToTheNextPass) {
  std::string buffer;
  JsonDocument document;
  // The raw byte 01 is not allowed inside a JSON string, so the pass fails after the escape is
  // decoded but before the text is complete.
  const base::Result<> cut = ParseJson("{\"a\":\"\\udc00\x01\"}", buffer, document);
  ASSERT_FALSE(cut);
  // The syntax fault is what gets reported, not the surrogate before it.
  EXPECT_NE(cut.Error().Message.find("not valid JSON"), std::string::npos) << cut.Error().ToString();
  // The same buffer and document are used again, so a failed pass must leave both fit for the next
  // one.
  EXPECT_TRUE(ParseJson(R"({"a":"ok"})", buffer, document)) << "a good text after it is taken";
}

}  // namespace
}  // namespace game
