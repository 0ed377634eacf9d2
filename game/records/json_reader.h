// The one reader of JSON text, for the game's documents and for everything the server reads (saves,
// account bodies, the catalogue file): a single streaming pass of RapidJSON's SAX reader, iterative so it
// never recurses, that refuses what is not JSON or not valid UTF-8 and makes the checks of json_checks.h
// (nesting, a member given twice, escapes that are not text). A refusal is a BadContent error: "not valid
// JSON at byte N: ..." with no path, or the member path of the fault and what was wrong there.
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

constexpr unsigned JsonReadFlags = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag;

// Refuses a NUL byte, which the in-place parser would take for the end of the text.
base::Result<> RefuseNulByte(std::string_view json);
// What the pass ended with: the checks' refusal, RapidJSON's, or none.
base::Result<> JsonReadOutcome(const rapidjson::ParseResult& parsed, const JsonChecks& checks);

// Reads json in one checked pass, handing each event on to handler (a RapidJSON SAX handler) once the
// checks have taken it; a refused text stops the pass there. `names` says which member names are one
// member: a record's documents pass IgnoringCase.
template <typename Handler>
base::Result<> ReadJson(std::string_view json, std::string& buffer, Handler& handler,
                        MemberNames names = MemberNames::Exact) {
  if (base::Result<> nul = RefuseNulByte(json); !nul) return nul;
  buffer.assign(json);
  JsonChecks checks(names);
  CheckedJsonHandler<Handler> checked(checks, handler);
  rapidjson::GenericInsituStringStream<NotingUtf8> stream(buffer.data());
  rapidjson::GenericReader<NotingUtf8, NotingUtf8> reader;
  NotingUtf8::LoneSurrogate = false;  // a pass cut short in a text may have left its note
  // Text that is valid UTF-8 as a whole passes RapidJSON's check of each string's bytes (the same check,
  // and a string's sequences start where the text's do, after ASCII), so only other text pays for it
  // there, where its refusal names the place as it always has.
  const rapidjson::ParseResult parsed =
      IsValidUtf8(json) ? reader.Parse<JsonReadFlags>(stream, checked)
                        : reader.Parse<JsonReadFlags | rapidjson::kParseValidateEncodingFlag>(stream, checked);
  return JsonReadOutcome(parsed, checks);
}

// The document tree of json, built from the checked pass; none is built from a refused text.
base::Result<> ParseJson(std::string_view json, std::string& buffer, JsonDocument& document,
                         MemberNames names = MemberNames::Exact);

}  // namespace game
