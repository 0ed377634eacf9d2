// UTF-8 checks for the texts the documents carry. A record may hold a text that is not valid UTF-8 (a name
// typed or received elsewhere); writing it raw would make a document that every reader refuses, so the
// writers replace each invalid byte with U+FFFD instead.
#pragma once

#include <string>
#include <string_view>

namespace game {

bool IsValidUtf8(std::string_view text);

// The text with every byte that does not start a valid UTF-8 sequence replaced by U+FFFD.
std::string WithInvalidUtf8Replaced(std::string_view text);

}  // namespace game
