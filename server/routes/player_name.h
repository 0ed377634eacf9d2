// The rules for a player name (the record's Pseudo) and the case folding that makes "Éloi" and "éLOI" the
// same name when checking that a name is free.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// Whether the UTF-8 text is a well-formed name: 3 to 16 characters, each a letter of any script, a digit,
// a space, '-' or '_'. Text that is not valid UTF-8 is not.
bool IsWellFormedName(std::string_view name);

// The name with every letter in lower case (Unicode simple case mapping); invalid UTF-8 sequences are kept
// byte for byte, so every text has a key.
std::string FoldName(std::string_view name);

}  // namespace server
