// Text without the ASCII spaces, tabs and line ends around it: header names and values, and answers read
// for a message, come with whatever white space the peer put around them.
#pragma once

#include <string_view>

namespace base {

inline std::string_view TrimAsciiSpace(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace base
