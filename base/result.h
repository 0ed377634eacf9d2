// What an operation that can fail in an expected way gives back: its value, or an Error with a kind and a
// message that names what was wrong. Expected failures (a missing or bad file, a bad flag, a refused request)
// travel in a Result; exceptions are kept for faults, which no caller is meant to handle case by case.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace base {

enum class ErrorKind {
  NotFound,     // a file, resource or entry that is not there
  BadContent,   // a file or document that is there but wrong (the message says where)
  BadArgument,  // a flag, setting or value given by the caller that is refused
  Unavailable,  // a device, service or peer that cannot do it now (a full disk, a closed connection)
};

struct Error {
  ErrorKind Kind = ErrorKind::BadContent;
  std::string Message;
  std::string Path;  // where in a document it went wrong ("ChestItems[3].Nb"), "" for the whole of it

  static Error NotFound(std::string message) { return {ErrorKind::NotFound, std::move(message)}; }
  static Error BadContent(std::string message, std::string path = {}) {
    return {ErrorKind::BadContent, std::move(message), std::move(path)};
  }
  static Error BadArgument(std::string message) { return {ErrorKind::BadArgument, std::move(message)}; }
  static Error Unavailable(std::string message) { return {ErrorKind::Unavailable, std::move(message)}; }

  // "ChestItems[3].Nb: expected a number, found a string", or just the message when there is no path.
  std::string ToString() const { return Path.empty() ? Message : Path + ": " + Message; }
};

template <typename T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : State(std::in_place_index<0>, std::move(value)) {}
  Result(base::Error error) : State(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return State.index() == 0; }
  explicit operator bool() const { return Ok(); }
  T& Value() { return std::get<0>(State); }
  const T& Value() const { return std::get<0>(State); }
  const base::Error& Error() const { return std::get<1>(State); }

 private:
  std::variant<T, base::Error> State;
};

// An operation with no value: success, or what went wrong. Not [[nodiscard]]: some, like loading a screen,
// report their failure themselves, and a caller may go on without looking.
template <>
class Result<void> {
 public:
  Result() = default;
  Result(base::Error error) : Failure(std::move(error)), Failed(true) {}

  bool Ok() const { return !Failed; }
  explicit operator bool() const { return Ok(); }
  const base::Error& Error() const { return Failure; }

 private:
  base::Error Failure;
  bool Failed = false;
};

}  // namespace base
