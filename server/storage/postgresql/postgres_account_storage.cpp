#include "server/storage/postgresql/postgres_account_storage.h"

#include "server/storage/document_packing.h"

namespace server {

PostgresAccountStorage::PostgresAccountStorage(const std::string& url, std::chrono::milliseconds statementLimit)
    : Db(url, statementLimit) {
  Db.Execute("SET client_min_messages TO warning");  // no "already exists, skipping" notice at every start
  // Under the records' schema lock: servers starting together on one database make the table once.
  Db.Execute("SELECT pg_advisory_lock(7411)");
  Db.Execute(
      "CREATE TABLE IF NOT EXISTS accounts ("
      " email TEXT PRIMARY KEY,"
      " passphrase_hash TEXT NOT NULL,"
      " device TEXT);"
      // Accounts from before links kept their secret: their links get none (see AccountStorage).
      "ALTER TABLE accounts ADD COLUMN IF NOT EXISTS link_secret_hash TEXT");
  Db.Execute("SELECT pg_advisory_unlock(7411)");
}

namespace {

PostgresParam OrNull(const std::optional<std::string>& text) {
  return text ? PostgresParam(*text) : PostgresParam(std::nullopt);
}

}  // namespace

bool PostgresAccountStorage::CreateAccount(std::string_view email, std::string_view passphraseHash,
                                           std::string_view device, const std::optional<std::string>& linkSecretHash) {
  std::lock_guard lock(Mutex);
  return Db.Run(
               "INSERT INTO accounts (email, passphrase_hash, device, link_secret_hash) VALUES ($1, $2, $3, $4)"
               " ON CONFLICT DO NOTHING",
               {email, passphraseHash, device, OrNull(linkSecretHash)})
             .Changed() > 0;
}

std::optional<Account> PostgresAccountStorage::FindAccount(std::string_view email) {
  std::lock_guard lock(Mutex);
  const PostgresResult found =
      Db.Run("SELECT passphrase_hash, device, link_secret_hash FROM accounts WHERE email = $1", {email});
  if (found.Rows() == 0) return std::nullopt;
  Account account{std::string(email), std::string(found.Text(0, 0)), std::nullopt, std::nullopt};
  if (!found.IsNull(0, 1)) account.Device = std::string(found.Text(0, 1));
  if (!found.IsNull(0, 2)) account.LinkSecretHash = std::string(found.Text(0, 2));
  return account;
}

void PostgresAccountStorage::LinkDeviceIfNone(std::string_view email, std::string_view device,
                                              const std::optional<std::string>& linkSecretHash) {
  std::lock_guard lock(Mutex);
  Db.Run("UPDATE accounts SET device = $2, link_secret_hash = $3 WHERE email = $1 AND device IS NULL",
         {email, device, OrNull(linkSecretHash)});
}

void PostgresAccountStorage::ConfirmLink(std::string_view email, std::string_view device, std::string_view secretHash) {
  std::lock_guard lock(Mutex);
  Db.Run("UPDATE accounts SET link_secret_hash = $3 WHERE email = $1 AND device = $2", {email, device, secretHash});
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
      const PostgresResult account =
          Db.Run("SELECT device, link_secret_hash FROM accounts WHERE email = $1 FOR UPDATE", {email});
      if (account.Rows() == 0 || account.IsNull(0, 0)) return MoveOutcome::NothingToMove;
      const std::string from(account.Text(0, 0));
      // The link holds when it was made under the secret its device holds now (locked until the end), or
      // both are none.
      const PostgresResult bound = Db.Run("SELECT secret_hash FROM device_secrets WHERE device = $1 FOR UPDATE", {from});
      const std::optional<std::string> boundHash =
          bound.Rows() ? std::optional<std::string>(bound.Text(0, 0)) : std::nullopt;
      const std::optional<std::string> linkHash =
          account.IsNull(0, 1) ? std::nullopt : std::optional<std::string>(account.Text(0, 1));
      if (linkHash != boundHash) return MoveOutcome::LinkDoesNotHold;
      // The target holds the new secret, and the account is linked to it under that secret.
      const auto linkTarget = [&] {
        Db.Run(
            "INSERT INTO device_secrets (device, secret_hash) VALUES ($1, $2)"
            " ON CONFLICT (device) DO UPDATE SET secret_hash = excluded.secret_hash",
            {target, secretHash});
        Db.Run("UPDATE accounts SET device = $2, link_secret_hash = $3 WHERE email = $1", {email, target, secretHash});
      };
      if (from == target) {
        linkTarget();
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
      linkTarget();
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
