// Reads the values of a parsed JSON document into record members, keeping the member path it is at so that a
// value of the wrong form is refused with its place: Fail throws a DocumentFault that the document readers
// turn into their base::Error. Numbers must be whole and fit 32 bits; enumeration values are numbers or
// member names.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "game/records/enum_names.h"
#include "game/records/json_path.h"
#include "game/records/member_matcher.h"

namespace game {

using JsonDocument = rapidjson::Document;
using JsonValue = rapidjson::Value;

// Thrown by JsonValueReader::Fail and caught by the document readers; never leaves them.
struct DocumentFault {
  base::Error Error;
};

class JsonValueReader {
 public:
  // Marks one step down the path for as long as it lives.
  class Step {
   public:
    explicit Step(JsonPath& path) : Path(path) {}
    ~Step() { Path.Pop(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    JsonPath& Path;
  };

  [[nodiscard]] Step AtMember(std::string_view name) {
    Path.PushMember(name);
    return Step(Path);
  }
  [[nodiscard]] Step AtIndex(size_t index) {
    Path.PushIndex(index);
    return Step(Path);
  }
  // The same steps for a reader that walks a document event by event (a SAX pass), not by nested calls.
  void EnterMember(std::string_view name) { Path.PushMember(name); }
  void EnterIndex(size_t index) { Path.PushIndex(index); }
  void Leave() { Path.Pop(); }

  // Refuses the document at the current path.
  [[noreturn]] void Fail(std::string message) const;

  // The forms every value of every document takes are checked inline; only a refusal pays for a call.
  int32_t Int32(const JsonValue& value) const {
    return value.IsInt() ? value.GetInt() : WholeNumber(value, "a number");
  }
  bool Bool(const JsonValue& value) const {
    if (!value.IsBool()) FailForm("true or false", value);
    return value.GetBool();
  }
  std::string Text(const JsonValue& value) const;
  void ExpectObject(const JsonValue& value) const {
    if (!value.IsObject()) FailForm("an object", value);
  }
  void ExpectArray(const JsonValue& value) const {
    if (!value.IsArray()) FailForm("an array", value);
  }

  // A member number, or a member name (exact, else ignoring case), or a member number written as text.
  template <typename E>
  E Enum(const JsonValue& value) const;
  // A map key: the same forms as a value given as text ("Fire", "22").
  template <typename E>
  E EnumFromText(std::string_view text) const;

 private:
  // The integer of a whole JSON number; what names the expected form in the message.
  int32_t WholeNumber(const JsonValue& value, std::string_view what) const;
  [[noreturn]] void FailNoMember(std::string_view typeName, std::string_view given) const;
  // "expected <expected>, found <what the value is>".
  [[noreturn]] void FailForm(std::string_view expected, const JsonValue& found) const;

  JsonPath Path;
};

// "a string", "an object", ... for messages.
std::string_view JsonKindName(const JsonValue& value);
// The text quoted for a message: cut short and with control characters masked (it comes from outside).
std::string QuotedForMessage(std::string_view text);
// The integer a text writes in decimal ("22", "-3"), or none.
std::optional<int64_t> IntegerFromText(std::string_view text);

inline std::string_view StringOf(const JsonValue& value) { return {value.GetString(), value.GetStringLength()}; }

template <typename E>
E JsonValueReader::Enum(const JsonValue& value) const {
  if (value.IsString()) return EnumFromText<E>(StringOf(value));
  const int32_t number = WholeNumber(value, "a number or a member name");
  if (const auto member = EnumFromValue<E>(number)) return *member;
  FailNoMember(EnumTypeName<E>(), std::to_string(number));
}

template <typename E>
E JsonValueReader::EnumFromText(std::string_view text) const {
  if (const auto member = EnumFromName<E>(text)) return *member;
  for (const auto& entry : EnumMembersWithNames<E>()) {
    if (EqualIgnoringCase(entry.Name, text)) return entry.Value;
  }
  if (const auto number = IntegerFromText(text)) {
    if (const auto member = EnumFromValue<E>(*number)) return *member;
  }
  FailNoMember(EnumTypeName<E>(), QuotedForMessage(text));
}

}  // namespace game
