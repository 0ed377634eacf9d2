// Reads a command line word by word for the programs' flag tables: long flags as "--name value" or
// "--name=value", and the words that are not flags, in order. Each program keeps its own table of flags and
// what they mean; this only splits the words, so every program spells and refuses flags the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace base {

class FlagReader {
 public:
  explicit FlagReader(std::vector<std::string> arguments);

  // Moves to the next word; false once every word is read.
  bool Next();
  // The current word as written.
  const std::string& Word() const;
  // The name of the current long flag without its dashes ("server" for "--server" and "--server=URL"); none
  // for a word that is not a long flag ("-", "--", "record").
  std::optional<std::string> FlagName() const;
  // Whether the flag was written with "=value".
  bool HasInlineValue() const;
  // The current flag's value: the text after '=', else the next word, which is then read. A flag at the end of
  // the line has none: the error says "--NAME needs VALUE".
  Result<std::string> Value(std::string_view valueName = "a value");

 private:
  std::vector<std::string> Arguments;
  size_t Next_ = 0;  // the word after the current one
};

}  // namespace base
