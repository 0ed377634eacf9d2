// Protected storage for secrets such as the sign-in token ("IdToken"): the desktop's Secret Service when
// one answers on the session bus, otherwise a file in the data folder that only the user can read (0600).
// A secret never reaches the error log: every value that passes through a store is registered with
// ErrorLog::TreatAsSecret, and the stores' own messages name keys and files, never values.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // The secret under key; none when there is none or the store cannot be read (logged).
  virtual std::optional<std::string> Get(std::string_view key) = 0;
  // Set and Delete: false (logged) when the change could not be stored for the next run.
  virtual bool Set(std::string_view key, std::string_view secret) = 0;
  virtual bool Delete(std::string_view key) = 0;
  // Where the secrets go, for the log and the options screen: "Secret Service" or "file".
  virtual std::string_view Kind() const = 0;

  // The Secret Service when it answers within a short wait, else the file store of dataFolder.
  static std::unique_ptr<CredentialStore> Open(const std::filesystem::path& dataFolder);
  // The process-wide store: opened on first use in DataDirectory::Current(), or the one given to MakeCurrent.
  static CredentialStore& Current();
  static void MakeCurrent(std::unique_ptr<CredentialStore> store);
};

}  // namespace engine
