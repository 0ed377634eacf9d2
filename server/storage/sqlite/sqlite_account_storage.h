// Accounts in the SQLite file of the records, on a connection of their own: each operation is one
// immediate transaction, which waits (busy timeout) while the records' writer commits.
#pragma once

#include <mutex>
#include <string>

#include "server/storage/account_storage.h"
#include "server/storage/sqlite/sqlite_connection.h"

namespace server {

class SqliteAccountStorage final : public AccountStorage {
 public:
  // Opens the file (the records' tables must exist: open SqliteStorage first) and makes the accounts table.
  explicit SqliteAccountStorage(const std::string& path);

  bool CreateAccount(std::string_view email, std::string_view passphraseHash, std::string_view device) override;
  std::optional<Account> FindAccount(std::string_view email) override;
  void LinkDeviceIfNone(std::string_view email, std::string_view device) override;
  bool HasRecord(std::string_view device) override;
  MoveOutcome MoveRecord(std::string_view email, std::string_view target, std::string_view secretHash,
                         const std::function<std::string(std::string_view document)>& rewrite) override;

 private:
  // Runs work in an immediate transaction, rolled back when it throws.
  template <typename Work>
  auto InTransaction(Work work);

  std::mutex Mutex;
  SqliteConnection Db;
};

}  // namespace server
