#include "game/records/utf8_text.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace game {

namespace {

// The same validation the document reader applies, so a written text is always one the reader accepts.
struct DiscardingOutput {
  void Put(char) {}
};

// Length of the valid sequence at the start of text, or 0 when it is invalid.
size_t ValidSequenceLength(std::string_view text) {
  rapidjson::MemoryStream input(text.data(), text.size());  // reads '\0' past the end: an invalid trail byte
  DiscardingOutput output;
  if (!rapidjson::UTF8<>::Validate(input, output)) return 0;
  return std::min(input.Tell(), text.size());
}

// Where the ASCII run starting at `at` ends: whole 8-byte words first, as nearly all of a document is ASCII.
size_t AsciiRunEnd(std::string_view text, size_t at) {
  constexpr uint64_t HighBits = 0x8080808080808080u;
  for (uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & HighBits) != 0) break;
  }
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0x80) == 0) ++at;
  return at;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t at = AsciiRunEnd(text, 0); at < text.size(); at = AsciiRunEnd(text, at)) {
    const size_t length = ValidSequenceLength(text.substr(at));
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string WithInvalidUtf8Replaced(std::string_view text) {
  std::string repaired;
  repaired.reserve(text.size() + 8);
  for (size_t at = 0; at < text.size();) {
    const size_t length = ValidSequenceLength(text.substr(at));
    if (length == 0) {
      repaired += "\xEF\xBF\xBD";
      ++at;
    } else {
      repaired.append(text.substr(at, length));
      at += length;
    }
  }
  return repaired;
}

}  // namespace game
