#include "server/storage/postgresql/postgres_account_storage.h"

#include "server/storage/document_packing.h"

namespace server {

PostgresAccountStorage::PostgresAccountStorage(const std::string& url, std::chrono::milliseconds statementLimit)
    : Db(url, statementLimit) {
  Db.Execute(
      "CREATE TABLE IF NOT EXISTS accounts ("
      " email TEXT PRIMARY KEY,"
      " passphrase_hash TEXT NOT NULL,"
      " device TEXT)");
}

bool PostgresAccountStorage::CreateAccount(std::string_view email, std::string_view passphraseHash,
                                           std::string_view device) {
  std::lock_guard lock(Mutex);
  return Db.Run("INSERT INTO accounts (email, passphrase_hash, device) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                {email, passphraseHash, device})
             .Changed() > 0;
}

std::optional<Account> PostgresAccountStorage::FindAccount(std::string_view email) {
  std::lock_guard lock(Mutex);
  const PostgresResult found = Db.Run("SELECT passphrase_hash, device FROM accounts WHERE email = $1", {email});
  if (found.Rows() == 0) return std::nullopt;
  Account account{std::string(email), std::string(found.Text(0, 0)), std::nullopt};
  if (!found.IsNull(0, 1)) account.Device = std::string(found.Text(0, 1));
  return account;
}

void PostgresAccountStorage::LinkDeviceIfNone(std::string_view email, std::string_view device) {
  std::lock_guard lock(Mutex);
  Db.Run("UPDATE accounts SET device = $2 WHERE email = $1 AND device IS NULL", {email, device});
}

bool PostgresAccountStorage::HasRecord(std::string_view device) {
  std::lock_guard lock(Mutex);
  return Db.Run("SELECT 1 FROM records WHERE device = $1", {device}).Rows() > 0;
}

MoveOutcome PostgresAccountStorage::MoveRecord(std::string_view email, std::string_view target,
                                               std::string_view secretHash,
                                               const std::function<std::string(std::string_view document)>& rewrite) {
  std::lock_guard lock(Mutex);
  Db.Execute("BEGIN");
  try {
    const MoveOutcome outcome = [&] {
      const PostgresResult account = Db.Run("SELECT device FROM accounts WHERE email = $1 FOR UPDATE", {email});
      if (account.Rows() == 0 || account.IsNull(0, 0)) return MoveOutcome::NothingToMove;
      const std::string from(account.Text(0, 0));
      const auto bindTarget = [&] {
        Db.Run(
            "INSERT INTO device_secrets (device, secret_hash) VALUES ($1, $2)"
            " ON CONFLICT (device) DO UPDATE SET secret_hash = excluded.secret_hash",
            {target, secretHash});
      };
      if (from == target) {
        bindTarget();
        return MoveOutcome::Moved;
      }
      if (Db.Run("SELECT 1 FROM records WHERE device = $1 FOR UPDATE", {target}).Rows() > 0)
        return MoveOutcome::TargetHasRecord;
      // The row itself moves, so every column the records keep (grant clocks, save counts) goes with it; only
      // the document is read (packed or not) to name its new device, and stored as the records store it.
      const PostgresResult record =
          Db.Run("SELECT document, packed FROM records WHERE device = $1 FOR UPDATE", {from}, true);
      if (record.Rows() == 0) return MoveOutcome::NothingToMove;
      const std::string document =
          rewrite(record.IsNull(0, 1) ? std::string(record.Text(0, 0)) : UnpackDocument(record.Text(0, 1)));
      const std::optional<std::string> packed = PackDocument(document);
      Db.Run("UPDATE records SET device = $2, document = $3, packed = $4, sequence = NULL,"
             " version = nextval('record_versions') WHERE device = $1",  // the document is rewritten
             {from, target, packed ? PostgresParam(std::nullopt) : PostgresParam(document),
              packed ? PostgresParam::Bytes(*packed) : PostgresParam(std::nullopt)});
      Db.Run("DELETE FROM device_secrets WHERE device = $1", {from});
      bindTarget();
      Db.Run("UPDATE accounts SET device = $2 WHERE email = $1", {email, target});
      return MoveOutcome::Moved;
    }();
    Db.Execute(outcome == MoveOutcome::Moved ? "COMMIT" : "ROLLBACK");
    return outcome;
  } catch (...) {
    Db.Execute("ROLLBACK");
    throw;
  }
}

}  // namespace server
