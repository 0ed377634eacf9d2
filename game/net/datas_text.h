// The web API's answer envelope: a JSON object of which the game reads only the member "Datas".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The text of the member "Datas" of answer:
//   a string  -> its content ("{\"Crowns\":200}" for a stored record, "5" for a grant sent as text)
//   a number  -> the number in decimal, never in exponent form (2 -> "2", 2.5 -> "2.5", 1e3 -> "1000")
//   a bool    -> "true" or "false"
//   an object or an array -> ""
//   null, no such member, or an answer that is not a JSON object -> none
std::optional<std::string> ReadDatasText(std::string_view answer);

// A "Datas" text read as a whole number of points: optional '-' then decimal digits, nothing else, within
// 32 bits. None for anything else ("2.5", " 5", "", "9999999999").
std::optional<int32_t> ReadDecimalInteger(std::string_view text);

}  // namespace game
