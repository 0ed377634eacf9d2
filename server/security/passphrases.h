// Account passphrases, kept only as Argon2id hashes (libsodium's crypto_pwhash_str, at its interactive
// cost: a guess costs a fraction of a second and 64 MiB), checked in constant time. Each call takes its
// 64 MiB for as long as it runs: callers bound how many run at once (the account routes run them on a few
// threads of their own).
#pragma once

#include <string>
#include <string_view>

namespace server {

class Passphrases {
 public:
  static constexpr size_t MinLength = 10;
  static constexpr size_t MaxLength = 1024;

  // Throws std::runtime_error when libsodium cannot start or the hash cannot be made (out of memory).
  static std::string Hash(std::string_view passphrase);
  static bool Verify(std::string_view passphrase, std::string_view hash);
  // Spends the time of one Verify, for an e-mail with no account: the answer's time tells nothing.
  static void VerifyNothing(std::string_view passphrase);
};

}  // namespace server
