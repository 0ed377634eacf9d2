// Accounts in the PostgreSQL database of the records, on a connection of their own (sign-ins are rare
// beside saves): each operation is one transaction; a move locks the account's row first.
#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "server/storage/account_storage.h"
#include "server/storage/postgresql/postgres_connection.h"

namespace server {

class PostgresAccountStorage final : public AccountStorage {
 public:
  // Connects (the records' tables must exist: open PostgresStorage first) and makes the accounts table, or
  // brings one of an older server up to date.
  PostgresAccountStorage(const std::string& url, std::chrono::milliseconds statementLimit);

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
  std::mutex Mutex;
  PostgresConnection Db;
};

}  // namespace server
