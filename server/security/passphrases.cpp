/*
 * Hashes and checks passphrases with libsodium, starting the library anew in each operation so
 * that callers need no setup step.
 */
#include "server/security/passphrases.h"

#include <sodium.h>

#include <stdexcept>

namespace server {

namespace {

void StartSodium() {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

}  // namespace

std::string Passphrases::Hash(std::string_view passphrase) {
  StartSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, passphrase.data(), passphrase.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("the passphrase hash could not be made (out of memory)");
  return hash;
}

bool Passphrases::Verify(std::string_view passphrase, std::string_view hash) {
  StartSodium();
  // libsodium needs a terminating zero, which a string_view does not promise.
  const std::string terminated(hash);
  return crypto_pwhash_str_verify(terminated.c_str(), passphrase.data(), passphrase.size()) == 0;
}

void Passphrases::VerifyNothing(std::string_view passphrase) {
  static const std::string unused = Hash("a passphrase nobody has");
  Verify(passphrase, unused);
}

}  // namespace server
