// What reading a JSON document gives back: the record, or an error that names the member path where the
// document went wrong ("ChestItems[3].Nb: expected a number, found a string"). Never a half-filled record.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace game {

struct DocumentError {
  std::string Path;     // member path from the document's root, "" for the root itself
  std::string Message;  // what was wrong there

  // "ChestItems[3].Nb: expected a number, found a string", or just the message at the root.
  std::string ToString() const { return Path.empty() ? Message : Path + ": " + Message; }
};

template <typename T>
class DocumentResult {
 public:
  DocumentResult(T value) : State(std::move(value)) {}
  DocumentResult(DocumentError error) : State(std::move(error)) {}

  bool Ok() const { return State.index() == 0; }
  explicit operator bool() const { return Ok(); }
  T& Value() { return std::get<0>(State); }
  const T& Value() const { return std::get<0>(State); }
  const DocumentError& Error() const { return std::get<1>(State); }

 private:
  std::variant<T, DocumentError> State;
};

}  // namespace game
