// The client's platform pointed at one folder, as on a fresh installation: its data directory, its stored
// settings and its credential store (the device secret) all live there.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/credential_store.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/file_credential_store.h"
#include "engine/platform/settings.h"

namespace tierlands::testing {

inline void UseClientFolder(const std::filesystem::path& folder) {
  engine::DataDirectory::Use(folder);
  engine::Settings::MakeCurrent(engine::Settings::Open(folder));
  engine::CredentialStore::MakeCurrent(std::make_unique<engine::FileCredentialStore>(folder));
}

}  // namespace tierlands::testing
