// The shape of a record's JSON form, as the record readers (record_json.h) take it, for a reader that
// checks a document in one streaming pass without building the record (save_check.h). Made from the same
// member tables the readers use, so the two never disagree on a name or a form.
#pragma once

#include <span>
#include <string_view>

#include "game/records/json_value_reader.h"

namespace game {

struct JsonShape;

struct JsonShapeMember {
  std::string_view Name;
  const JsonShape* Shape;
};

struct JsonShape {
  enum class Kind { Int32, Bool, Text, Enum, List, Record, Map };
  Kind Form = Kind::Int32;
  // Enum: refuses a value that names no member, through the reader (its message, at its path).
  void (*CheckEnum)(const JsonValueReader& reader, const JsonValue& value) = nullptr;
  // Map: refuses a key that names no member.
  void (*CheckKey)(const JsonValueReader& reader, std::string_view key) = nullptr;
  const JsonShape* Element = nullptr;        // a List's elements, a Map's values
  std::span<const JsonShapeMember> Members;  // Record, in the order the document lists them
};

// The save document's: the Player record.
const JsonShape& PlayerShape();

}  // namespace game
