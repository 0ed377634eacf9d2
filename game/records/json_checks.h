// What the one JSON reader (json_reader.h) checks in its single pass, beyond RapidJSON's own syntax and
// UTF-8 checks of the raw bytes:
//   (a) nesting: at most JsonDepthLimit arrays and objects inside one another;
//   (b) duplicates: no object names one member twice, since two readers could then take two different
//       values (one the first, the other the last) and see two different records. In a record's
//       documents (a save, the catalogue) names equal ignoring ASCII letter case are one member too, as
//       the record readers match them (member_matcher.h): "Pseudo" beside "pseudo" is a member twice;
//   (c) escapes: none spells what is not text. A lone UTF-16 surrogate ("\udc00") passes RapidJSON and
//       decodes to bytes no UTF-8 reader takes, so a record holding one would come back unreadable.
// A refusal names the member path where it is ("ChestItems[3].Name", "" for the document itself).
#pragma once

#include <rapidjson/encodings.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/result.h"
#include "game/records/member_matcher.h"

namespace game {

// A save nests five deep (the record, its companions, a companion, its city, the city's position), the
// catalogue two and an account body one; room to spare for records to grow, none for a stack-eating text.
constexpr size_t JsonDepthLimit = 32;

// How the members of an object are told apart: by their exact names (account bodies, read by exact name),
// or ignoring ASCII letter case (a record's documents, read the way member_matcher.h matches).
enum class MemberNames { Exact, IgnoringCase };

// UTF-8 as RapidJSON reads it, but noting a lone surrogate: the reader decodes every \u escape through its
// encoding's Encode, the one place such a code point passes (a high surrogate without its low one is a
// parse error already). The note is the thread's, as a pass runs on one; the checks take it at the end of
// each text, and ReadJson clears it before a pass.
struct NotingUtf8 : rapidjson::UTF8<char> {
  static inline thread_local bool LoneSurrogate = false;

  template <typename OutputStream>
  static void Encode(OutputStream& os, unsigned codepoint) {
    if (codepoint >= 0xD800 && codepoint <= 0xDFFF) LoneSurrogate = true;
    rapidjson::UTF8<char>::Encode(os, codepoint);
  }
};

class JsonChecks {
 public:
  explicit JsonChecks(MemberNames names = MemberNames::Exact) : Matching(names) { Levels.reserve(JsonDepthLimit); }

  // Each takes the next event of the pass and returns false once the text is refused; Fault then says why.
  // Names must stay where they are until the pass ends (the reader parses in place). They run for every
  // value of every save, so the common case is inline and searches nothing.
  bool Scalar() {  // a number, a bool or null
    BeginValue();
    return true;
  }
  bool Text() {
    BeginValue();
    return !std::exchange(NotingUtf8::LoneSurrogate, false) || RefuseNotText();
  }
  bool Open(bool isObject) {
    BeginValue();
    if (Levels.size() == JsonDepthLimit) return RefuseDepth();
    Level& level = Levels.emplace_back();
    level.IsObject = isObject;
    level.FirstName = Names.size();
    return true;
  }
  bool Key(std::string_view name) {
    Level& object = Levels.back();
    object.Member = name;
    if (std::exchange(NotingUtf8::LoneSurrogate, false)) return RefuseNotText();
    // A name whose bit is not set yet is new: the common case, with nothing to search.
    const uint64_t bit = NameBit(name);
    if ((object.NameBits & bit) != 0) return TakeSeenBit(object, name);
    object.NameBits |= bit;
    Names.push_back(name);
    return true;
  }
  void Close() {
    if (Levels.back().IsObject) Names.resize(Levels.back().FirstName);
    Levels.pop_back();
  }

  bool Refused() const { return IsRefused; }
  const base::Error& Fault() const { return Refusal; }

 private:
  // Once an object holds this many names, the next one whose bit is taken puts them all in a hash set:
  // searching each new name among all the others would let one large object cost the square of its size.
  static constexpr size_t IndexedFrom = 32;

  // A large object's names, told apart as Matching says.
  struct NameHash {
    bool IgnoringCase;
    size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    bool IgnoringCase;
    bool operator()(std::string_view a, std::string_view b) const {
      return IgnoringCase ? EqualIgnoringCase(a, b) : SameName(a, b);
    }
  };
  using NameIndex = std::unordered_set<std::string_view, NameHash, NameEqual>;

  // An object or an array the pass is inside.
  struct Level {
    bool IsObject = false;
    size_t Count = 0;                  // an array's elements begun so far
    std::string_view Member;           // an object's member being read
    size_t FirstName = 0;              // where an object's member names start in Names
    uint64_t NameBits = 0;             // a bit for each name taken, picked by NameBit
    std::unique_ptr<NameIndex> Index;  // a large object's names
  };

  void BeginValue() {
    if (!Levels.empty() && !Levels.back().IsObject) ++Levels.back().Count;
  }
  // One of 64 bits, from the name's length and its first and last bytes (a multiplicative hash); names
  // that are one member have the same bit.
  uint64_t NameBit(std::string_view name) const {
    if (name.empty()) return 1;
    const bool ignoringCase = Matching == MemberNames::IgnoringCase;
    const uint64_t word = name.size() | static_cast<uint64_t>(Folded(name.front(), ignoringCase)) << 16 |
                          static_cast<uint64_t>(Folded(name.back(), ignoringCase)) << 24;
    return uint64_t{1} << ((word * 0x9E3779B97F4A7C15u) >> 58);
  }
  // A byte of a name as it is compared: an ASCII capital as its small letter when ignoring case.
  static unsigned char Folded(char c, bool ignoringCase) {
    const auto byte = static_cast<unsigned char>(c);
    return ignoringCase && byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte | 0x20) : byte;
  }
  // A name whose bit was set before: searched for among the object's names, or in its index once it has
  // many (every bit is set then, so each name comes here).
  bool TakeSeenBit(Level& object, std::string_view name);
  bool RefuseNotText();
  bool RefuseDepth();
  bool RefuseTwice(std::string_view earlier, std::string_view name);
  bool Refuse(std::string message);
  std::string CurrentPath() const;

  const MemberNames Matching;
  std::vector<Level> Levels;
  std::vector<std::string_view> Names;  // the member names of the open objects, the innermost last
  base::Error Refusal;
  bool IsRefused = false;
};

// A RapidJSON SAX handler that puts each event through the checks, then hands it on to Next. Parsing must
// be in place (strings are never copied), so that the names the checks keep stay valid.
template <typename Next>
class CheckedJsonHandler {
 public:
  using Ch = char;

  CheckedJsonHandler(JsonChecks& checks, Next& next) : Checks(checks), Following(next) {}

  bool Null() { return Checks.Scalar() && Following.Null(); }
  bool Bool(bool value) { return Checks.Scalar() && Following.Bool(value); }
  bool Int(int value) { return Checks.Scalar() && Following.Int(value); }
  bool Uint(unsigned value) { return Checks.Scalar() && Following.Uint(value); }
  bool Int64(int64_t value) { return Checks.Scalar() && Following.Int64(value); }
  bool Uint64(uint64_t value) { return Checks.Scalar() && Following.Uint64(value); }
  bool Double(double value) { return Checks.Scalar() && Following.Double(value); }
  bool RawNumber(const Ch* text, rapidjson::SizeType length, bool copy) {
    return Checks.Scalar() && Following.RawNumber(text, length, copy);
  }
  bool String(const Ch* text, rapidjson::SizeType length, bool copy) {
    return Checks.Text() && Following.String(text, length, copy);
  }
  bool StartObject() { return Checks.Open(true) && Following.StartObject(); }
  bool Key(const Ch* name, rapidjson::SizeType length, bool copy) {
    return Checks.Key({name, length}) && Following.Key(name, length, copy);
  }
  bool EndObject(rapidjson::SizeType members) {
    Checks.Close();
    return Following.EndObject(members);
  }
  bool StartArray() { return Checks.Open(false) && Following.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) {
    Checks.Close();
    return Following.EndArray(elements);
  }

 private:
  JsonChecks& Checks;
  Next& Following;
};

}  // namespace game
