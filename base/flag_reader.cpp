/*
 * Next_ is one past the current word, so Next() must have returned true before the other methods
 * are used; Value() moves it again when the value is a separate word.
 */
#include "base/flag_reader.h"

#include <utility>

namespace base {

FlagReader::FlagReader(std::vector<std::string> arguments) : Arguments(std::move(arguments)) {}

bool FlagReader::Next() {
  if (Next_ >= Arguments.size()) return false;
  ++Next_;
  return true;
}

const std::string& FlagReader::Word() const { return Arguments.at(Next_ - 1); }

std::optional<std::string> FlagReader::FlagName() const {
  const std::string& word = Word();
  if (!word.starts_with("--") || word.size() == 2) return std::nullopt;
  const size_t equals = word.find('=');
  // In "--server=URL" the '=' is at 8, so 8 - 2 = 6 characters are kept: "server".
  return word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
}

bool FlagReader::HasInlineValue() const { return FlagName() && Word().find('=') != std::string::npos; }

Result<std::string> FlagReader::Value(std::string_view valueName) {
  const std::string& word = Word();
  if (HasInlineValue()) return word.substr(word.find('=') + 1);
  // Taken even if it begins with dashes.
  if (Next_ < Arguments.size()) return Arguments[Next_++];
  const std::string flag = FlagName() ? "--" + *FlagName() : word;
  return Error::BadArgument(flag + " needs " + std::string(valueName));
}

}  // namespace base
