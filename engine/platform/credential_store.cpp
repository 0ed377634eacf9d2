/*
 * Chooses the process's credential store and holds it. Open probes the Secret Service where the
 * build has libsecret and otherwise falls back to a file store. Current calls Open on first use
 * and keeps the result in CurrentStore, which MakeCurrent replaces.
 */
#include "engine/platform/credential_store.h"

#include "engine/platform/data_directory.h"
#include "engine/platform/error_log.h"
#include "engine/platform/file_credential_store.h"
#include "engine/platform/secret_service_credential_store.h"

namespace engine {

namespace {
std::unique_ptr<CredentialStore>& CurrentStore() {
  static std::unique_ptr<CredentialStore> store;
  return store;
}
}  // namespace

std::unique_ptr<CredentialStore> CredentialStore::Open(const std::filesystem::path& dataFolder) {
#ifdef TIERLANDS_HAVE_LIBSECRET
  // Long enough for a running service on a loaded desktop, short enough not to stall the game's start.
  constexpr int SecretServiceWaitMilliseconds = 500;
  if (SecretServiceCredentialStore::Answers(SecretServiceWaitMilliseconds)) {
    return std::make_unique<SecretServiceCredentialStore>();
  }
#endif
  return std::make_unique<FileCredentialStore>(dataFolder);
}

CredentialStore& CredentialStore::Current() {
  if (!CurrentStore()) {
    // Happens once: a later change of data folder does not reopen the store.
    CurrentStore() = Open(DataDirectory::Current());
    ErrorLog::Write("Credentials: kept in the " + std::string(CurrentStore()->Kind()) + " store");
  }
  return *CurrentStore();
}

// Destroys the previous store, so a reference from Current() must not be kept across this call.
// After a null store, Current() opens one again.
void CredentialStore::MakeCurrent(std::unique_ptr<CredentialStore> store) { CurrentStore() = std::move(store); }

}  // namespace engine
