// JSON escapes can spell what is not text: a lone UTF-16 surrogate ("\udc00") passes the parser and decodes
// to bytes no UTF-8 reader takes, so a record holding one would come back to the game unreadable. Such a
// save is refused like one with invalid UTF-8, naming where the escape is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The member path ("Pseudo", "ChestItems[3].Name") of the first key or string in the JSON document whose
// escapes decode to invalid UTF-8; none when every text is valid. `json` must be a valid JSON document.
std::optional<std::string> FindUndecodableText(std::string_view json);

}  // namespace server
