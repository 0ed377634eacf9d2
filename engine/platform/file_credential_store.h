// Secrets in dataFolder/credentials.json, a JSON object key -> secret, for machines without a Secret
// Service. The file is only ever written through a temporary file created with mode 0600, so it is never
// readable by others; a file found with a wider mode is narrowed to 0600 when opened. A corrupt file reads
// as empty (logged, kept aside as credentials.json.bad with the same protection).
#pragma once

#include <filesystem>
#include <map>

#include "engine/platform/credential_store.h"

namespace engine {

class FileCredentialStore final : public CredentialStore {
 public:
  explicit FileCredentialStore(const std::filesystem::path& dataFolder);

  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view secret) override;
  bool Delete(std::string_view key) override;
  std::string_view Kind() const override { return "file"; }

  const std::filesystem::path& File() const { return Path; }

 private:
  void Load();
  bool Save() const;

  std::filesystem::path Path;
  std::map<std::string, std::string, std::less<>> Secrets;
};

}  // namespace engine
