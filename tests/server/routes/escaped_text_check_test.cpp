#include "server/routes/escaped_text_check.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(EscapedTextCheck, FindsTheMemberWhoseEscapesAreNotText) {
  struct Case {
    const char* Json;
    std::optional<std::string> Path;
  };
  const Case cases[] = {
      {R"({"Pseudo":"Zo\u00e9"})", std::nullopt},
      {R"({"Pseudo":"\ud83d\ude00"})", std::nullopt},  // a surrogate pair is one character
      {R"({"Pseudo":"\\udc00"})", std::nullopt},       // an escaped backslash, then letters
      {R"({"Pseudo":"\udc00"})", "Pseudo"},
      {R"({"ChestItems":[{"Nb":1},{"Name":"x\udfff"}]})", "ChestItems[1].Name"},
      {R"({"\udc00":1})", "\xed\xb0\x80"},  // the key itself, shown as it decodes
      {R"(["\udc00"])", "[0]"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindUndecodableText(c.Json), c.Path) << c.Json;
}

}  // namespace
}  // namespace server
