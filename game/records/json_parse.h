// Parses a document's bytes for the record readers. The text is copied into buffer and parsed in place, so
// the document's strings point into buffer: keep both alive while reading. Parsing validates UTF-8 and runs
// without recursion, so deeply nested input cannot exhaust the stack.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "game/records/json_value_reader.h"

namespace game {

// The fault, if any, names its byte offset ("not valid JSON at byte 17: ...").
base::Result<> ParseJson(std::string_view json, std::string& buffer, JsonDocument& document);

}  // namespace game
