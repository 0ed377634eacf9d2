// The one reader of JSON text, for the game's documents and for everything the server reads (saves,
// account bodies, the catalogue file): a streaming pass of RapidJSON's SAX reader that refuses what is not
// JSON or not valid UTF-8 and makes the checks of json_checks.h (nesting, a member given twice, escapes
// that are not text). A refusal is a BadContent error: "not valid JSON at byte N: ..." with no path, or the
// member path of the fault and what was wrong there.
//
// The pass is RapidJSON's recursive parser, a third faster than its iterative one: its depth stays bounded,
// since the nesting check refuses the level past JsonDepthLimit before the parser goes down into it. A
// text it finds at fault is parsed again by the iterative parser, with every check, for the refusal: the
// two stop at the same byte, but name some faults differently ("]" is "The document is empty." there), and
// a refusal's words are kept as they were.
//
// The text is copied into `buffer` and parsed in place, so the strings handed on point into it: keep the
// buffer alive as long as they are read.
#pragma once

#include <rapidjson/reader.h>

#include <string>
#include <string_view>

#include "base/result.h"
#include "game/records/json_checks.h"
#include "game/records/json_value_reader.h"
#include "game/records/utf8_text.h"

namespace game {

constexpr unsigned JsonReadFlags = rapidjson::kParseInsituFlag;
// How a text found at fault is parsed again for its refusal.
constexpr unsigned JsonRefusalFlags =
    rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;

// Refuses a NUL byte, which the in-place parser would take for the end of the text.
base::Result<> RefuseNulByte(std::string_view json);
// What the pass ended with: the checks' refusal, RapidJSON's, or none.
base::Result<> JsonReadOutcome(const rapidjson::ParseResult& parsed, const JsonChecks& checks);

// One checked pass over a fresh copy of json in buffer, parsed with Flags.
template <unsigned Flags, typename Handler>
rapidjson::ParseResult ParseChecked(std::string_view json, std::string& buffer, JsonChecks& checks, Handler& handler) {
  buffer.assign(json);
  CheckedJsonHandler<Handler> checked(checks, handler);
  rapidjson::GenericInsituStringStream<NotingUtf8> stream(buffer.data());
  rapidjson::GenericReader<NotingUtf8, NotingUtf8> reader;
  NotingUtf8::LoneSurrogate = false;  // a pass cut short in a text may have left its note
  return reader.Parse<Flags>(stream, checked);
}

// Reads json in one checked pass, handing each event on to handler (a RapidJSON SAX handler) once the
// checks have taken it; a refused text stops the pass there, and what the handler took is then to be
// dropped. `names` says which member names are one member: a record's documents pass IgnoringCase.
template <typename Handler>
base::Result<> ReadJson(std::string_view json, std::string& buffer, Handler& handler,
                        MemberNames names = MemberNames::Exact) {
  if (base::Result<> nul = RefuseNulByte(json); !nul) return nul;
  JsonChecks checks(names);
  // Text that is valid UTF-8 as a whole passes RapidJSON's check of each string's bytes (the same check,
  // and a string's sequences start where the text's do, after ASCII), so only other text pays for it.
  const rapidjson::ParseResult parsed =
      IsValidUtf8(json)
          ? ParseChecked<JsonReadFlags>(json, buffer, checks, handler)
          : ParseChecked<JsonReadFlags | rapidjson::kParseValidateEncodingFlag>(json, buffer, checks, handler);
  if (parsed.IsError() && !checks.Refused() && parsed.Code() != rapidjson::kParseErrorTermination) {
    JsonChecks again(names);
    rapidjson::BaseReaderHandler<NotingUtf8> none;
    return JsonReadOutcome(ParseChecked<JsonRefusalFlags>(json, buffer, again, none), again);
  }
  return JsonReadOutcome(parsed, checks);
}

// The document tree of json, built from the checked pass; none is built from a refused text.
base::Result<> ParseJson(std::string_view json, std::string& buffer, JsonDocument& document,
                         MemberNames names = MemberNames::Exact);

}  // namespace game
