/*
 * Checks two steps of reading a server answer: ReadDatasText turns the "Datas" member of a JSON
 * object into text, and ReadDecimalInteger turns such text into a 32-bit number. Both are run over
 * tables of inputs, and both report unusable input as an empty optional.
 */
#include "game/net/datas_text.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// An Expected of nullopt and one of "" differ: an object or array under "Datas" gives empty text,
// while a null, a missing member or malformed JSON gives no value.
struct DatasCase {
  std::string Answer;
  std::optional<std::string> Expected;
};

TEST(ReadDatasText, GivesTheTextOfEveryFormOfDatas) {
  const DatasCase cases[] = {
      {R"({"Datas": "{\"Crowns\":200}"})", "{\"Crowns\":200}"},
      {R"({"Datas": "5"})", "5"},
      {R"({"Datas": ""})", ""},
      {R"({"Datas": "a\u0000b"})", std::string("a\0b", 3)},
      {R"({"Datas": 2})", "2"},
      {R"({"Datas": -7})", "-7"},
      {R"({"Datas": 18446744073709551615})", "18446744073709551615"},
      {R"({"Datas": 2.5})", "2.5"},
      {R"({"Datas": 2.0})", "2"},
      {R"({"Datas": 1e3})", "1000"},
      {R"({"Datas": 1e21})", "1000000000000000000000"},
      {R"({"Datas": true})", "true"},
      {R"({"Datas": false})", "false"},
      {R"({"Datas": {"Points": 2}})", ""},
      {R"({"Datas": [1, 2]})", ""},
      {R"({"Datas": null})", std::nullopt},
      {R"({})", std::nullopt},
      {R"({"datas": 2})", std::nullopt},
      {R"({"Other": 1, "Datas": 3})", "3"},
      {R"([{"Datas": 2}])", std::nullopt},
      {R"("Datas")", std::nullopt},
      {"true", std::nullopt},
      {"", std::nullopt},
      {R"({"Datas": 2)", std::nullopt},
      {R"({"Datas": 2} trailing)", std::nullopt},
      {"{\"Datas\": \"\xff\"}", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadDatasText(c.Answer), c.Expected) << "answer: " << c.Answer;
}

struct IntegerCase {
  std::string Text;
  std::optional<int32_t> Expected;
};

TEST(ReadDecimalInteger, TakesOnlyPlainWholeNumbersThatFit) {
  // The limits are tested on both sides: 2147483647 is taken and 2147483648, one more, is refused.
  // Leading zeros pass, but a plus sign or surrounding white space does not.
  const IntegerCase cases[] = {
      {"0", 0},          {"5", 5},           {"-3", -3},        {"007", 7},
      {"2147483647", 2147483647},            {"-2147483648", -2147483648},
      {"2147483648", std::nullopt},          {"", std::nullopt}, {"2.5", std::nullopt},
      {" 5", std::nullopt},                  {"5 ", std::nullopt}, {"+5", std::nullopt},
      {"5\n", std::nullopt},                 {"abc", std::nullopt}, {"1e3", std::nullopt},
      {"true", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadDecimalInteger(c.Text), c.Expected) << "text: \"" << c.Text << "\"";
}

}  // namespace
}  // namespace game
