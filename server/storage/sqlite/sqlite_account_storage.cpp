/*
 * Keeps accounts, each an email with a passphrase hash and at most one linked device, and moves a
 * linked device's record to another device id. The methods run their statements through Reading or
 * InTransaction, which hold Mutex because the one connection and its cached statements serve one
 * thread at a time. Mutex is not recursive, so the work handed to them must not call these methods
 * again. Columns are copied out before Begin resets a select, since the reset ends the views into
 * its row.
 */
#include "server/storage/sqlite/sqlite_account_storage.h"

#include "server/storage/document_packing.h"
#include "server/storage/sqlite/sqlite_record_versions.h"

namespace server {

SqliteAccountStorage::SqliteAccountStorage(const std::string& path) : Db(path, true) {
  Db.Execute(
      "CREATE TABLE IF NOT EXISTS accounts ("
      " email TEXT PRIMARY KEY NOT NULL,"
      " passphrase_hash TEXT NOT NULL,"
      " device TEXT,"
      " link_secret_hash TEXT) WITHOUT ROWID;");
  // Accounts from before links kept their secret: their links get none (see AccountStorage).
  auto& column = Db.Statement("SELECT count(*) FROM pragma_table_info('accounts') WHERE name = 'link_secret_hash'").Begin();
  const bool hasLinkSecret = column.Step() && column.Int(0) > 0;
  column.Begin();
  if (!hasLinkSecret) Db.Execute("ALTER TABLE accounts ADD COLUMN link_secret_hash TEXT");
}

template <typename Work>
auto SqliteAccountStorage::Reading(Work work) {
  std::lock_guard lock(Mutex);
  return work();
}

template <typename Work>
auto SqliteAccountStorage::InTransaction(Work work) {
  std::lock_guard lock(Mutex);
  // IMMEDIATE takes the write lock before the work's first read, so what it checked still holds
  // when it writes. It stands outside the try, as a BEGIN that failed leaves nothing to roll back.
  Db.Execute("BEGIN IMMEDIATE");
  try {
    auto result = work();
    // An early return from `work` commits too, so work that refuses must do so before its first
    // write.
    Db.Execute("COMMIT");
    return result;
  } catch (...) {
    Db.Execute("ROLLBACK");
    throw;
  }
}

bool SqliteAccountStorage::CreateAccount(std::string_view email, std::string_view passphraseHash,
                                         std::string_view device, const std::optional<std::string>& linkSecretHash) {
  return InTransaction([&] {
    auto& insert = Db.Statement(
                         "INSERT INTO accounts (email, passphrase_hash, device, link_secret_hash) VALUES (?1, ?2, ?3, ?4)"
                         " ON CONFLICT DO NOTHING")
                       .Begin()
                       .Bind(1, email)
                       .Bind(2, passphraseHash)
                       .Bind(3, device);
    // Left unbound, the parameter is NULL, because Begin cleared the bindings of the last run.
    if (linkSecretHash) insert.Bind(4, *linkSecretHash);
    insert.Run();
    return Db.Changes() > 0;
  });
}

std::optional<Account> SqliteAccountStorage::FindAccount(std::string_view email) {
  return Reading([&]() -> std::optional<Account> {
    auto& select = Db.Statement("SELECT passphrase_hash, device, link_secret_hash FROM accounts WHERE email = ?1")
                       .Begin()
                       .Bind(1, email);
    if (!select.Step()) return std::nullopt;
    Account account{std::string(email), std::string(select.Text(0)), std::nullopt, std::nullopt};
    if (!select.IsNull(1)) account.Device = std::string(select.Text(1));
    if (!select.IsNull(2)) account.LinkSecretHash = std::string(select.Text(2));
    // A select left on its row would keep the connection's snapshot of the log open, and a log
    // restart waits for such readers.
    select.Begin();
    return account;
  });
}

void SqliteAccountStorage::LinkDeviceIfNone(std::string_view email, std::string_view device,
                                            const std::optional<std::string>& linkSecretHash) {
  InTransaction([&] {
    // The test for no device sits in the update itself, so a link already made stays, secret and
    // all; an unknown email changes nothing either.
    auto& link = Db.Statement("UPDATE accounts SET device = ?2, link_secret_hash = ?3 WHERE email = ?1 AND device IS NULL")
                     .Begin()
                     .Bind(1, email)
                     .Bind(2, device);
    if (linkSecretHash) link.Bind(3, *linkSecretHash);
    link.Run();
    // InTransaction keeps the work's result in a variable, so the work must return something.
    return true;
  });
}

void SqliteAccountStorage::ConfirmLink(std::string_view email, std::string_view device, std::string_view secretHash) {
  InTransaction([&] {
    // Matches nothing once the account is linked to another device, so a late confirmation does
    // not touch the newer link.
    Db.Statement("UPDATE accounts SET link_secret_hash = ?3 WHERE email = ?1 AND device = ?2")
        .Begin()
        .Bind(1, email)
        .Bind(2, device)
        .Bind(3, secretHash)
        .Run();
    return true;
  });
}

bool SqliteAccountStorage::HasRecord(std::string_view device) {
  return Reading([&] {
    auto& select = Db.Statement("SELECT 1 FROM records WHERE device = ?1").Begin().Bind(1, device);
    const bool found = select.Step();
    select.Begin();
    return found;
  });
}

MoveOutcome SqliteAccountStorage::MoveRecord(std::string_view email, std::string_view target,
                                             std::string_view secretHash,
                                             const std::function<std::string(std::string_view document)>& rewrite) {
  return InTransaction([&] {
    // The link holds when it was made under the secret its device holds now, or both are none.
    auto& account = Db.Statement(
                          "SELECT a.device, a.link_secret_hash IS s.secret_hash FROM accounts a"
                          " LEFT JOIN device_secrets s ON s.device = a.device WHERE a.email = ?1")
                        .Begin()
                        .Bind(1, email);
    if (!account.Step() || account.IsNull(0)) return MoveOutcome::NothingToMove;
    const std::string from(account.Text(0));
    // IS counts two nulls as equal: h1 with h1 gives 1, none with none gives 1, h1 with none gives
    // 0. The left join keeps the account's row when its device has no secret.
    const bool linkHolds = account.Int(1) != 0;
    account.Begin();
    if (!linkHolds) return MoveOutcome::LinkDoesNotHold;
    // The target holds the new secret, and the account is linked to it under that secret.
    const auto linkTarget = [&] {
      Db.Statement(
            "INSERT INTO device_secrets (device, secret_hash) VALUES (?1, ?2)"
            " ON CONFLICT (device) DO UPDATE SET secret_hash = excluded.secret_hash")
          .Begin()
          .Bind(1, target)
          .Bind(2, secretHash)
          .Run();
      Db.Statement("UPDATE accounts SET device = ?2, link_secret_hash = ?3 WHERE email = ?1")
          .Begin()
          .Bind(1, email)
          .Bind(2, target)
          .Bind(3, secretHash)
          .Run();
    };
    // Settled before the check below, which would find the device's own record and refuse the
    // move; only the secret changes here.
    if (from == target) {
      linkTarget();
      return MoveOutcome::Moved;
    }
    auto& taken = Db.Statement("SELECT 1 FROM records WHERE device = ?1").Begin().Bind(1, target);
    const bool targetHasRecord = taken.Step();
    taken.Begin();
    if (targetHasRecord) return MoveOutcome::TargetHasRecord;
    // The row itself moves, so every column the records keep (grant clocks, save counts) goes with it; only
    // the document is read (packed or not) to name its new device, and stored as the records store it.
    auto& record = Db.Statement("SELECT document FROM records WHERE device = ?1").Begin().Bind(1, from);
    if (!record.Step()) return MoveOutcome::NothingToMove;
    // `rewrite` runs inside the transaction with Mutex held; if it throws, the move is rolled
    // back.
    const std::string document =
        rewrite(record.IsBlob(0) ? UnpackDocument(record.Text(0)) : std::string(record.Text(0)));
    record.Begin();
    const std::optional<std::string> packed = PackDocument(document);
    const RecordVersion version = NextRecordVersion(Db);  // the document is rewritten
    auto& move = Db.Statement(
                       "UPDATE records SET device = ?2, document = ?3, sequence = NULL, version = ?4 WHERE device = ?1")
                     .Begin()
                     .Bind(1, from)
                     .Bind(2, target);
    // Stored as a blob when packed and as text otherwise, which is how IsBlob tells them apart at
    // the next read. Both strings are bound without a copy and must live until Run.
    packed ? move.BindBlob(3, *packed) : move.Bind(3, document);
    move.Bind(4, version).Run();
    // `from` differs from `target` here, so this cannot remove the secret that linkTarget writes
    // next.
    Db.Statement("DELETE FROM device_secrets WHERE device = ?1").Begin().Bind(1, from).Run();
    linkTarget();
    return MoveOutcome::Moved;
  });
}

}  // namespace server
