#include "engine/platform/secure_random.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {

bool SecureRandomBytes(unsigned char* out, size_t size) {
  // getentropy: the kernel's getrandom on Linux, crypto.getRandomValues in a browser; 256 bytes a call at most.
  constexpr size_t MostAtOnce = 256;
  for (size_t filled = 0; filled < size; filled += MostAtOnce) {
    if (::getentropy(out + filled, std::min(MostAtOnce, size - filled)) != 0) return false;
  }
  return true;
}

std::optional<std::string> SecureRandomText(size_t length) {
  static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  text.reserve(length);
  while (text.size() < length) {
    // A round yields at most 64 characters, fewer when bytes are dropped, so rounds repeat until
    // length is reached.
    std::array<unsigned char, 64> bytes{};
    if (!SecureRandomBytes(bytes.data(), bytes.size())) return std::nullopt;
    for (unsigned char byte : bytes) {
      // 248 = 4 × 62: bytes at or above it are dropped so every character is equally likely.
      if (byte < 248 && text.size() < length) text.push_back(Alphabet[byte % Alphabet.size()]);
    }
  }
  return text;
}

}  // namespace engine
