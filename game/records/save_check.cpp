#include "game/records/save_check.h"

#include <optional>
#include <utility>
#include <vector>

#include "game/records/json_reader.h"
#include "game/records/json_shape.h"
#include "game/records/player.h"

namespace game {

namespace {

// A SAX handler that follows the document through PlayerShape. Each value is checked against the shape
// expected where it stands, through a JsonValueReader (the record readers' messages, at their paths) given
// a value made of the event alone: a scalar, or an empty object or array for a container's start. The
// first fault is kept and the rest of the text only parsed, so that a fault of the text itself, anywhere,
// still wins as it does when the whole tree is built first.
class SaveChecker {
 public:
  using Ch = char;

  SaveChecker() { Open.reserve(JsonDepthLimit); }

  bool Null() { return Value(JsonValue()); }
  bool Bool(bool value) { return Value(JsonValue(value)); }
  bool Int(int value) { return Value(JsonValue(value)); }
  bool Uint(unsigned value) { return Value(JsonValue(value)); }
  bool Int64(int64_t value) { return Value(JsonValue(value)); }
  bool Uint64(uint64_t value) { return Value(JsonValue(value)); }
  bool Double(double value) { return Value(JsonValue(value)); }
  bool RawNumber(const Ch*, rapidjson::SizeType, bool) { return false; }  // not asked for
  bool String(const Ch* text, rapidjson::SizeType length, bool) {
    return Value(JsonValue(rapidjson::StringRef(text, length)));
  }
  bool StartObject() { return Value(JsonValue(rapidjson::kObjectType)); }
  bool StartArray() { return Value(JsonValue(rapidjson::kArrayType)); }
  bool EndObject(rapidjson::SizeType) { return End(); }
  bool EndArray(rapidjson::SizeType) { return End(); }
  bool Key(const Ch* text, rapidjson::SizeType length, bool) {
    if (Skipped > 0 || Fault) return true;
    Guarded([&] { TakeKey({text, length}); });
    return true;
  }

  std::optional<base::Error> Fault;
  SaveSummary Summary;

 private:
  // An object or an array the pass is inside, and what its next value must be.
  struct Level {
    const JsonShape* Shape;
    size_t Count = 0;                         // a list's elements begun
    const JsonShape* Next = nullptr;          // a record's or map's member being read; none to skip it
    const JsonShapeMember* Member = nullptr;  // the record member last matched
  };

  template <typename Step>
  void Guarded(Step step) {
    try {
      step();
    } catch (DocumentFault& fault) {
      Fault = std::move(fault.Error);
    }
  }

  void TakeKey(std::string_view name) {
    Level& object = Open.back();
    if (object.Shape->Form == JsonShape::Kind::Map) {
      object.Shape->CheckKey(Reader, name);  // at the map's own path, as the map reader does
      Reader.EnterMember(name);
      object.Next = object.Shape->Element;
      return;
    }
    const auto members = object.Shape->Members;
    const size_t expected = object.Member ? static_cast<size_t>(object.Member - members.data()) + 1 : 0;
    const JsonShapeMember* match = MatchMember(members, name, expected);
    object.Member = match ? match : object.Member;
    object.Next = match ? match->Shape : nullptr;
    if (match) Reader.EnterMember(match->Name);
  }

  // The value of a record member, a list element, a map entry, or the document itself.
  bool Value(const JsonValue& value) {
    const bool opens = value.IsObject() || value.IsArray();
    if (Skipped > 0 || Fault) {
      Skipped += opens;
      return true;
    }
    const JsonShape* shape = nullptr;
    const JsonShapeMember* member = nullptr;
    if (Open.empty()) {
      shape = &PlayerShape();
    } else {
      Level& outer = Open.back();
      if (outer.Shape->Form == JsonShape::Kind::List) {
        shape = outer.Shape->Element;
        Reader.EnterIndex(outer.Count++);
      } else {
        shape = std::exchange(outer.Next, nullptr);
        member = outer.Member;
        // Unknown members are skipped; so are nulls in a record, which keep the member's default.
        if (!shape || (value.IsNull() && outer.Shape->Form == JsonShape::Kind::Record)) {
          if (shape) Reader.Leave();
          Skipped += opens;
          return true;
        }
      }
    }
    Guarded([&] { Check(*shape, value, member); });
    if (opens && !Fault) {
      Open.push_back({shape});
    } else if (!Open.empty() && !Fault) {
      Reader.Leave();
    }
    return true;
  }

  void Check(const JsonShape& shape, const JsonValue& value, const JsonShapeMember* member) {
    switch (shape.Form) {
      case JsonShape::Kind::Int32: {
        const int32_t number = Reader.Int32(value);
        if (Open.size() == 1 && member && member->Name == "DungeonPointsPerDay") Summary.DungeonPointsPerDay = number;
        return;
      }
      case JsonShape::Kind::Bool: Reader.Bool(value); return;
      case JsonShape::Kind::Text:
        if (!value.IsString()) Reader.Text(value);  // refuses it
        if (Open.size() == 1 && member) Take(member->Name, StringOf(value));
        return;
      case JsonShape::Kind::Enum: shape.CheckEnum(Reader, value); return;
      case JsonShape::Kind::List: Reader.ExpectArray(value); return;
      case JsonShape::Kind::Record:
      case JsonShape::Kind::Map: Reader.ExpectObject(value); return;
    }
  }

  void Take(std::string_view name, std::string_view text) {
    if (name == "DeviceUniqueIdentifier") Summary.DeviceUniqueIdentifier = std::string(text);
    if (name == "Pseudo") Summary.Pseudo = std::string(text);
  }

  bool End() {
    if (Skipped > 0 || Fault) {
      Skipped -= Skipped > 0;
      return true;
    }
    Open.pop_back();
    if (!Open.empty()) Reader.Leave();
    return true;
  }

  JsonValueReader Reader;
  std::vector<Level> Open;
  size_t Skipped = 0;  // depth inside a value that is skipped
};

}  // namespace

base::Result<SaveSummary> CheckSaveDocument(std::string_view json) {
  constexpr size_t KeptRoom = 256 * 1024;
  thread_local std::string buffer;  // the in-place parse's copy, its room kept from one save to the next
  static const int32_t DefaultPoints = Player().DungeonPointsPerDay;
  SaveChecker checker;
  checker.Summary.DungeonPointsPerDay = DefaultPoints;
  const base::Result<> read = ReadJson(json, buffer, checker, MemberNames::IgnoringCase);
  if (buffer.capacity() > KeptRoom) std::string().swap(buffer);  // a rare large document keeps no room
  if (!read) return read.Error();
  if (checker.Fault) return std::move(*checker.Fault);
  return std::move(checker.Summary);
}

}  // namespace game
