// The accounts contract on every backend, beside the records it moves.
#include "server/storage/account_storage.h"

#include <gtest/gtest.h>

#include <memory>

#include "server/storage/postgresql/postgres_account_storage.h"
#include "server/storage/postgresql/postgres_connection.h"
#include "server/storage/postgresql/postgres_storage.h"
#include "server/storage/sqlite/sqlite_account_storage.h"
#include "server/storage/sqlite/sqlite_connection.h"
#include "server/storage/sqlite/sqlite_storage.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/postgres_cluster.h"
#include "tests/server/server_process.h"

namespace server {
namespace {

// Runs one set of checks of the account storage against SQLite and PostgreSQL. The fixture opens a
// record store and an account store on the same database, so what one changes can be read back
// through the other. A typical test creates an account linked to a device, stores that device's
// record and perhaps binds a secret to it, then asks the account store to move the record and
// looks at both stores. The link, the document and the bound secret have to change together, or
// stay as they were when the move is refused.
enum class Backend { Sqlite, Postgres };

class AccountStorageTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Sqlite) {
      Url = (Folder.Path() / "records.sqlite3").string();
      Records = std::make_unique<SqliteStorage>(Url);
    } else {
      auto* cluster = testing::PostgresCluster::Shared();
      // GTEST_SKIP returns from SetUp and the test body does not run, so the bodies may use
      // Records and Accounts without a null check even though both are still empty here.
      if (!cluster) GTEST_SKIP() << "PostgreSQL storage not tested: " << testing::PostgresCluster::WhyUnavailable();
      Url = cluster->NewDatabase();
      Records = std::make_unique<PostgresStorage>(Url, 4);
    }
    OpenAccounts();
  }

  // Also serves as a server restart: a test can call it again to open the accounts anew on the
  // same database. The reset comes first because plain assignment would build the new storage
  // while the old one was still open.
  void OpenAccounts() {
    Accounts.reset();
    if (GetParam() == Backend::Sqlite) {
      Accounts = std::make_unique<SqliteAccountStorage>(Url);
    } else {
      Accounts = std::make_unique<PostgresAccountStorage>(Url, std::chrono::seconds(10));
    }
  }
  // Runs SQL on a connection of its own, as an older server or an operator would.
  void RunSql(const char* sql) {
    // The connection is a temporary, so it is closed again at the end of the statement, before the
    // test goes on.
    if (GetParam() == Backend::Sqlite) {
      SqliteConnection(Url, false).Execute(sql);
    } else {
      PostgresConnection(Url, std::chrono::seconds(10)).Execute(sql);
    }
  }

  void StoreRecord(const std::string& device, const std::string& document, int64_t sequence) {
    Records->WriteDocument({device, StoredDocument::Of(document), sequence, "pseudo", 4, 1'700'000'000});
  }

  // The rewrite handed to MoveRecord. Its trailing space leaves the JSON valid but shows whether a
  // document went through the callback: {"Crowns":7} comes out one character longer.
  static std::string Tagged(std::string_view document) { return std::string(document) + " "; }

  // Declared before the storages, so it is destroyed after them and the SQLite file is closed by
  // the time its folder goes.
  tierlands::testing::TempFolder Folder;
  std::string Url;  // the SQLite file or the PostgreSQL database
  std::unique_ptr<Storage> Records;
  std::unique_ptr<AccountStorage> Accounts;
};

TEST_P(AccountStorageTest, AnEmailHasOneAccountLinkedToItsFirstDevice) {
  EXPECT_TRUE(Accounts->CreateAccount("ann@example.com", "hash-1", "device-one", "link-1"));
  EXPECT_FALSE(Accounts->CreateAccount("ann@example.com", "hash-2", "device-two", "link-2"));
  // The account already has device-one, so this must leave both the device and its link secret
  // alone.
  Accounts->LinkDeviceIfNone("ann@example.com", "device-two", "link-2");
  const auto account = Accounts->FindAccount("ann@example.com");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->PassphraseHash, "hash-1");
  EXPECT_EQ(account->Device, "device-one");
  EXPECT_EQ(account->LinkSecretHash, "link-1");
  EXPECT_FALSE(Accounts->FindAccount("bob@example.com"));
  EXPECT_TRUE(Accounts->CreateAccount("bob@example.com", "hash-3", "device-three", std::nullopt));
  EXPECT_FALSE(Accounts->FindAccount("bob@example.com")->LinkSecretHash) << "a link made with no secret shown";
}

TEST_P(AccountStorageTest, AMoveCarriesTheRecordAndEndsTheOldBinding) {
  Accounts->CreateAccount("ann@example.com", "hash", "device-old", "old-secret");
  // Saved under the high number 99 so that the write numbered 1 at the end can succeed only if the
  // old device's number did not come along.
  StoreRecord("device-old", "{\"Crowns\":7}", 99);
  Records->BindDeviceSecret("device-old", "old-secret");
  // The new device never claims day 20000 itself before the check below, so a refusal there shows
  // that the claim moved with the record.
  Records->ClaimDailyGrant("device-old", 20000);
  // Read now because the old device has no record left after the move.
  const RecordVersion before = Records->LoadRecord("device-old")->Version;

  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "new-secret", Tagged), MoveOutcome::Moved);
  EXPECT_EQ(Records->LoadDocument("device-new"), "{\"Crowns\":7} ");
  EXPECT_NE(Records->LoadRecord("device-new")->Version, before) << "the move rewrote the document";
  EXPECT_FALSE(Records->LoadDocument("device-old"));
  EXPECT_FALSE(Records->DeviceSecretHash("device-old"));
  EXPECT_EQ(Records->DeviceSecretHash("device-new"), "new-secret");
  EXPECT_EQ(Accounts->FindAccount("ann@example.com")->Device, "device-new");
  EXPECT_EQ(Accounts->FindAccount("ann@example.com")->LinkSecretHash, "new-secret") << "linked under its new secret";
  EXPECT_FALSE(Records->ClaimDailyGrant("device-new", 20000)) << "the day's grant was given before the move";
  EXPECT_TRUE(Records->WriteDocument({"device-new", StoredDocument::Of("{}"), 1, "", 4, 0}))
      << "the new device's own save numbers apply";
}

// A played game's record is stored packed: the move reads and stores it as the records do.
TEST_P(AccountStorageTest, AMoveCarriesAPackedRecordWhole) {
  // Builds about 67 KB of repetitive JSON, 2000 entries with Nb from 0 to 1999; the first gets no
  // comma before it. Comparing the full text afterwards catches a cut or a still packed document.
  std::string played = "{\"Chest\":[";
  for (int i = 0; i < 2000; ++i) played += std::string(i ? "," : "") + "{\"Name\":\"T1_WOOD_BASE\",\"Nb\":" + std::to_string(i) + "}";
  played += "]}";
  Accounts->CreateAccount("ann@example.com", "hash", "device-old", std::nullopt);
  StoreRecord("device-old", played, 99);

  ASSERT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "new-secret", Tagged), MoveOutcome::Moved);
  EXPECT_EQ(Records->LoadDocument("device-new"), played + " ");
}

TEST_P(AccountStorageTest, AMoveChangesNothingWhenItCannot) {
  Accounts->CreateAccount("ann@example.com", "hash", "device-old", std::nullopt);
  // Must run before any record is stored: here the account exists but its device has nothing
  // saved, while the next line has no account at all.
  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "s", Tagged), MoveOutcome::NothingToMove);
  EXPECT_EQ(Accounts->MoveRecord("nobody@example.com", "device-new", "s", Tagged), MoveOutcome::NothingToMove);
  StoreRecord("device-old", "{\"old\":1}", 1);
  StoreRecord("device-new", "{\"new\":1}", 1);
  // The link has no secret and the device none bound, so the link holds and the refusal comes from
  // the target's own record.
  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "s", Tagged), MoveOutcome::TargetHasRecord);
  EXPECT_EQ(Records->LoadDocument("device-old"), "{\"old\":1}");
  EXPECT_EQ(Records->LoadDocument("device-new"), "{\"new\":1}");
  EXPECT_EQ(Accounts->FindAccount("ann@example.com")->Device, "device-old");
}

TEST_P(AccountStorageTest, TheLinkedDeviceOnlyTakesANewSecret) {
  Accounts->CreateAccount("ann@example.com", "hash", "device-one", "lost-secret");
  StoreRecord("device-one", "{\"Crowns\":7}", 5);
  Records->BindDeviceSecret("device-one", "lost-secret");
  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-one", "new-secret", Tagged), MoveOutcome::Moved);
  EXPECT_EQ(Records->DeviceSecretHash("device-one"), "new-secret");
  // No trailing space: when the target is the linked device itself, the document is not rewritten,
  // and its existing record does not count as an obstacle.
  EXPECT_EQ(Records->LoadDocument("device-one"), "{\"Crowns\":7}");
  EXPECT_EQ(Accounts->FindAccount("ann@example.com")->LinkSecretHash, "new-secret");
}

TEST_P(AccountStorageTest, AMoveTakesADeviceOnlyWhileTheAccountsLinkHolds) {
  // LinkedUnder is what the account's link keeps and DeviceHolds what is bound to the device at
  // the time of the move, nullopt meaning none. The move passes when the two are equal, two empty
  // ones included; "secret-0" against none differs, so it is refused.
  struct Case {
    const char* Scenario;
    std::optional<std::string> LinkedUnder;
    std::optional<std::string> DeviceHolds;
    MoveOutcome Outcome;
  } cases[] = {
      {"linked under the secret the device holds", "secret-1", "secret-1", MoveOutcome::Moved},
      {"linked while unbound, and still unbound", std::nullopt, std::nullopt, MoveOutcome::Moved},
      {"linked without its secret, and bound", std::nullopt, "secret-1", MoveOutcome::LinkDoesNotHold},
      {"linked under a secret since replaced", "secret-0", "secret-1", MoveOutcome::LinkDoesNotHold},
      {"linked under an offered secret another bound instead", "secret-0", std::nullopt, MoveOutcome::LinkDoesNotHold},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scenario);
    const std::string email = "player" + std::to_string(++n) + "@example.com";
    const std::string from = "device-from-" + std::to_string(n);
    const std::string to = "device-to-" + std::to_string(n);
    Accounts->CreateAccount(email, "hash", from, c.LinkedUnder);
    StoreRecord(from, "{\"Crowns\":7}", 5);
    if (c.DeviceHolds) Records->BindDeviceSecret(from, *c.DeviceHolds);
    EXPECT_EQ(Accounts->MoveRecord(email, to, "new-secret", Tagged), c.Outcome);
    if (c.Outcome == MoveOutcome::Moved) continue;
    EXPECT_EQ(Accounts->MoveRecord(email, from, "new-secret", Tagged), c.Outcome) << "nor a new secret for it";
    EXPECT_EQ(Records->LoadDocument(from), "{\"Crowns\":7}") << "nothing changed";
    // Compares optionals, so a device that had no secret must still have none.
    EXPECT_EQ(Records->DeviceSecretHash(from), c.DeviceHolds);
    EXPECT_FALSE(Records->DeviceSecretHash(to));
    EXPECT_EQ(Accounts->FindAccount(email)->Device, from);
  }
}

TEST_P(AccountStorageTest, ALinkIsConfirmedOnlyForItsOwnDevice) {
  Accounts->CreateAccount("ann@example.com", "hash", "device-one", std::nullopt);
  // Naming a device other than the linked one must leave the link without a secret.
  Accounts->ConfirmLink("ann@example.com", "device-two", "secret-2");
  EXPECT_FALSE(Accounts->FindAccount("ann@example.com")->LinkSecretHash);
  Accounts->ConfirmLink("ann@example.com", "device-one", "secret-1");
  EXPECT_EQ(Accounts->FindAccount("ann@example.com")->LinkSecretHash, "secret-1");
}

// Accounts an older server made, before links kept the secret they were made under: the table is brought up
// to date at start, and their links keep no secret, so they hold only for a device that has none.
TEST_P(AccountStorageTest, AnOlderServersAccountsKeepTheirLinksWithoutASecret) {
  // Closes the storage SetUp opened before its table is replaced from another connection.
  Accounts.reset();
  RunSql("DROP TABLE accounts");
  RunSql("CREATE TABLE accounts (email TEXT PRIMARY KEY, passphrase_hash TEXT NOT NULL, device TEXT)");
  RunSql("INSERT INTO accounts VALUES ('ann@example.com', 'hash', 'device-old')");
  OpenAccounts();
  OpenAccounts();  // and a start on a table already brought up to date
  const auto account = Accounts->FindAccount("ann@example.com");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->Device, "device-old");
  EXPECT_FALSE(account->LinkSecretHash);

  StoreRecord("device-old", "{\"Crowns\":7}", 5);
  Records->BindDeviceSecret("device-old", "old-secret");
  // The link has no secret while the device now holds one, so they differ until ConfirmLink
  // records the same secret in the link.
  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "new-secret", Tagged), MoveOutcome::LinkDoesNotHold);
  Accounts->ConfirmLink("ann@example.com", "device-old", "old-secret");  // the device showed its secret
  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "new-secret", Tagged), MoveOutcome::Moved);
}

// The lambda ends each test's name with the backend, as in /Sqlite, instead of an index such as
// /0.
INSTANTIATE_TEST_SUITE_P(Backends, AccountStorageTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
}  // namespace server
