// Opens the accounts beside the records, in the same database as OpenStorage chooses for url.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "server/storage/account_storage.h"

namespace server {

// The same forms as OpenStorage; call it after OpenStorage, which makes the records' tables.
// statementLimit bounds each PostgreSQL statement, as for the records.
std::unique_ptr<AccountStorage> OpenAccountStorage(const std::string& url, const std::filesystem::path& dataDir,
                                                   std::chrono::milliseconds statementLimit);

}  // namespace server
