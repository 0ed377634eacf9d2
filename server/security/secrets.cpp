/*
 * Makes random text from OpenSSL's generator, checks the form of a secret a client chose, hashes
 * text with SHA-256 and compares two texts. The functions share no state and can be called in any
 * order. A failure reported by OpenSSL becomes a std::runtime_error, so no caller gets a short
 * token or an empty hash.
 */
#include "server/security/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace server {

std::string RandomToken(size_t length) {
  static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string token;
  token.reserve(length);
  while (token.size() < length) {
    // About 62 of the 64 bytes survive the cut below on average, so a short token seldom needs a
    // second draw; the outer loop draws again when it does.
    std::array<unsigned char, 64> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
      throw std::runtime_error("the system's random source failed");
    }
    for (unsigned char byte : bytes) {
      // 248 = 4 × 62: bytes at or above it are dropped so every character is equally likely.
      if (byte < 248 && token.size() < length) token.push_back(Alphabet[byte % Alphabet.size()]);
    }
  }
  return token;
}

bool IsAcceptableDeviceSecret(std::string_view secret) {
  const auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  };
  return secret.size() >= 32 && secret.size() <= 128 && std::all_of(secret.begin(), secret.end(), allowed);
}

std::string Sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  static constexpr char Hex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // The high half goes first: byte 0xAF becomes "af".
    hex.push_back(Hex[digest[i] >> 4]);
    hex.push_back(Hex[digest[i] & 15]);
  }
  return hex;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads a.size() bytes from both, so the sizes must match before it runs.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
