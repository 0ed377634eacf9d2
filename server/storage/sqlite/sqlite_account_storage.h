// Accounts in the SQLite file of the records, on a connection of their own: each change is one immediate
// transaction, which waits (busy timeout) while the records' writer commits; a read is one statement.
#pragma once

#include <mutex>
#include <string>

#include "server/storage/account_storage.h"
#include "server/storage/sqlite/sqlite_connection.h"

namespace server {

class SqliteAccountStorage final : public AccountStorage {
 public:
  // Opens the file (the records' tables must exist: open SqliteStorage first) and makes the accounts table, or
  // brings one of an older server up to date.
  explicit SqliteAccountStorage(const std::string& path);

  bool CreateAccount(std::string_view email, std::string_view passphraseHash, std::string_view device,
                     const std::optional<std::string>& linkSecretHash) override;
  std::optional<Account> FindAccount(std::string_view email) override;
  void LinkDeviceIfNone(std::string_view email, std::string_view device,
                        const std::optional<std::string>& linkSecretHash) override;
  void ConfirmLink(std::string_view email, std::string_view device, std::string_view secretHash) override;
  bool HasRecord(std::string_view device) override;
  MoveOutcome MoveRecord(std::string_view email, std::string_view target, std::string_view secretHash,
                         const std::function<std::string(std::string_view document)>& rewrite) override;

 private:
  // Runs a read (one statement) outside any transaction: a reader of the log never holds up the records'
  // writer, where an immediate transaction takes the file's one write lock.
  template <typename Work>
  auto Reading(Work work);
  // Runs work in an immediate transaction, rolled back when it throws.
  template <typename Work>
  auto InTransaction(Work work);

  std::mutex Mutex;
  SqliteConnection Db;
};

}  // namespace server
