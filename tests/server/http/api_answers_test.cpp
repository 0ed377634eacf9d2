#include "server/http/api_answers.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <vector>

namespace server {
namespace {

// The stored save document travels as a JSON string inside the envelope: any text must come back whole.
TEST(ApiAnswers, DatasTextCarriesAnyDocumentBackUnchanged) {
  std::vector<std::string> texts = {
      "{\"Pseudo\":\"Zoé \\\"quoted\\\" back\\\\slash\",\"Crowns\":200}",
      std::string("ctrl\x01\x1f\n\r\t end", 13),
      "",
      "☃ and \u2028 line separator",
  };
  // Escapes on every side of the 16-byte steps the escaper takes, and every byte value but NUL.
  for (const size_t length : {15, 16, 17, 31, 32, 33, 47, 48, 49, 1000}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(1 + (i * 37 + length) % 255));
    texts.push_back(text);
    texts.push_back(std::string(length, '"'));
    texts.push_back(std::string(length - 1, 'a') + "\\");
  }
  for (const auto& text : texts) {
    rapidjson::Document envelope;
    const std::string body = DatasText(text);
    envelope.Parse(body.c_str(), body.size());
    ASSERT_FALSE(envelope.HasParseError()) << body;
    ASSERT_TRUE(envelope["Datas"].IsString());
    EXPECT_EQ(std::string(envelope["Datas"].GetString(), envelope["Datas"].GetStringLength()), text);
  }
}

TEST(ApiAnswers, NumberNullAndErrorForms) {
  EXPECT_EQ(DatasNumber(4), "{\"Datas\":4}");
  EXPECT_EQ(DatasNull(), "{\"Datas\":null}");
  EXPECT_EQ(ErrorBody("no \"such\" route"), "{\"Error\":\"no \\\"such\\\" route\"}");
}

TEST(ApiAnswers, SizesAreWrittenInTheLargestWholeUnit) {
  const std::pair<size_t, const char*> cases[] = {
      {1024 * 1024, "1 MiB"}, {3 * 1024 * 1024, "3 MiB"}, {64 * 1024, "64 KiB"}, {1536 * 1024, "1536 KiB"},
      {1000, "1000 bytes"},   {1, "1 byte"},              {0, "0 bytes"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(SizeText(bytes), text) << bytes;
}

}  // namespace
}  // namespace server
