// The API key every client sends in the "api-key" header. There is no built-in key: the first run makes
// a random one in a file only its owner can read, and the server prints the file's path, never the key.
#pragma once

#include <filesystem>
#include <string>

namespace server {

struct ApiKey {
  std::string Value;
  bool Created = false;  // this call wrote a new key file
};

// Reads the key from `file`, or, when the file does not exist, writes a new random 16-character key into it
// (mode 0600, its folder made 0700 when missing). Throws std::runtime_error naming the file when it cannot
// be read or written, or holds no usable key (empty, or characters a header cannot carry).
ApiKey LoadOrCreateApiKey(const std::filesystem::path& file);

}  // namespace server
