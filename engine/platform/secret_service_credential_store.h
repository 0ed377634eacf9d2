// Secrets kept by the desktop's Secret Service (GNOME Keyring, KeePassXC, ...) through libsecret, one item
// per key in the default collection. Built only when libsecret is available.
#pragma once

#ifdef TIERLANDS_HAVE_LIBSECRET

#include "engine/platform/credential_store.h"

namespace engine {

class SecretServiceCredentialStore final : public CredentialStore {
 public:
  // Whether a Secret Service already running answers on the session bus within timeoutMilliseconds. Starts
  // neither a bus nor the service.
  static bool Answers(int timeoutMilliseconds);

  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view secret) override;
  bool Delete(std::string_view key) override;
  std::string_view Kind() const override { return "Secret Service"; }
};

}  // namespace engine

#endif
