// The sign-in token (the client's "IdToken"): the account's e-mail and an expiry time, signed with the
// server's account key (HMAC-SHA-512-256, libsodium's crypto_auth). The key lives in a file of its own,
// made on first start (mode 0600); servers that share a database share that file. Thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class AccountTokens {
 public:
  static constexpr int64_t LifetimeSeconds = 30 * 86400;

  // Reads the key from file, or makes one there. Throws std::runtime_error naming the file on failure.
  static AccountTokens FromKeyFile(const std::filesystem::path& file);
  explicit AccountTokens(const std::array<unsigned char, 32>& key) : Key(key) {}

  std::string Issue(std::string_view email, int64_t now) const;
  // The e-mail the token names, when its signature holds and it has not expired at now.
  std::optional<std::string> Verify(std::string_view token, int64_t now) const;

 private:
  std::array<unsigned char, 32> Key;
};

}  // namespace server
