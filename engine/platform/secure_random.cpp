/*
 * Fills buffers from the kernel's random source and maps such bytes to letters and digits; both
 * functions give up as soon as the source fails.
 */
#include "engine/platform/secure_random.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace engine {

bool SecureRandomBytes(unsigned char* out, size_t size) {
  size_t filled = 0;
  while (filled < size) {
    const ssize_t got = getrandom(out + filled, size - filled, 0);
    // A signal can interrupt the call before any byte arrives; the same request is then made
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    filled += static_cast<size_t>(got);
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
