// The accounts contract on every backend, beside the records it moves.
#include "server/storage/account_storage.h"

#include <gtest/gtest.h>

#include <memory>

#include "server/storage/postgresql/postgres_account_storage.h"
#include "server/storage/postgresql/postgres_storage.h"
#include "server/storage/sqlite/sqlite_account_storage.h"
#include "server/storage/sqlite/sqlite_storage.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/postgres_cluster.h"
#include "tests/server/server_process.h"

namespace server {
namespace {

enum class Backend { Sqlite, Postgres };

class AccountStorageTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Sqlite) {
      const std::string path = (Folder.Path() / "records.sqlite3").string();
      Records = std::make_unique<SqliteStorage>(path);
      Accounts = std::make_unique<SqliteAccountStorage>(path);
      return;
    }
    auto* cluster = testing::PostgresCluster::Shared();
    if (!cluster) GTEST_SKIP() << "PostgreSQL storage not tested: " << testing::PostgresCluster::WhyUnavailable();
    const std::string url = cluster->NewDatabase();
    Records = std::make_unique<PostgresStorage>(url, 4);
    Accounts = std::make_unique<PostgresAccountStorage>(url, std::chrono::seconds(10));
  }

  void StoreRecord(const std::string& device, const std::string& document, int64_t sequence) {
    Records->WriteDocument({device, StoredDocument::Of(document), sequence, "pseudo", 4, 1'700'000'000});
  }

  static std::string Tagged(std::string_view document) { return std::string(document) + " "; }

  tierlands::testing::TempFolder Folder;
  std::unique_ptr<Storage> Records;
  std::unique_ptr<AccountStorage> Accounts;
};

TEST_P(AccountStorageTest, AnEmailHasOneAccountLinkedToItsFirstDevice) {
  EXPECT_TRUE(Accounts->CreateAccount("ann@example.com", "hash-1", "device-one"));
  EXPECT_FALSE(Accounts->CreateAccount("ann@example.com", "hash-2", "device-two"));
  Accounts->LinkDeviceIfNone("ann@example.com", "device-two");
  const auto account = Accounts->FindAccount("ann@example.com");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->PassphraseHash, "hash-1");
  EXPECT_EQ(account->Device, "device-one");
  EXPECT_FALSE(Accounts->FindAccount("bob@example.com"));
}

TEST_P(AccountStorageTest, AMoveCarriesTheRecordAndEndsTheOldBinding) {
  Accounts->CreateAccount("ann@example.com", "hash", "device-old");
  StoreRecord("device-old", "{\"Crowns\":7}", 99);
  Records->BindDeviceSecret("device-old", "old-secret");
  Records->ClaimDailyGrant("device-old", 20000);
  const RecordVersion before = Records->LoadRecord("device-old")->Version;

  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "new-secret", Tagged), MoveOutcome::Moved);
  EXPECT_EQ(Records->LoadDocument("device-new"), "{\"Crowns\":7} ");
  EXPECT_NE(Records->LoadRecord("device-new")->Version, before) << "the move rewrote the document";
  EXPECT_FALSE(Records->LoadDocument("device-old"));
  EXPECT_FALSE(Records->DeviceSecretHash("device-old"));
  EXPECT_EQ(Records->DeviceSecretHash("device-new"), "new-secret");
  EXPECT_EQ(Accounts->FindAccount("ann@example.com")->Device, "device-new");
  EXPECT_FALSE(Records->ClaimDailyGrant("device-new", 20000)) << "the day's grant was given before the move";
  EXPECT_TRUE(Records->WriteDocument({"device-new", StoredDocument::Of("{}"), 1, "", 4, 0}))
      << "the new device's own save numbers apply";
}

// A played game's record is stored packed: the move reads and stores it as the records do.
TEST_P(AccountStorageTest, AMoveCarriesAPackedRecordWhole) {
  std::string played = "{\"Chest\":[";
  for (int i = 0; i < 2000; ++i) played += std::string(i ? "," : "") + "{\"Name\":\"T1_WOOD_BASE\",\"Nb\":" + std::to_string(i) + "}";
  played += "]}";
  Accounts->CreateAccount("ann@example.com", "hash", "device-old");
  StoreRecord("device-old", played, 99);

  ASSERT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "new-secret", Tagged), MoveOutcome::Moved);
  EXPECT_EQ(Records->LoadDocument("device-new"), played + " ");
}

TEST_P(AccountStorageTest, AMoveChangesNothingWhenItCannot) {
  Accounts->CreateAccount("ann@example.com", "hash", "device-old");
  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "s", Tagged), MoveOutcome::NothingToMove);
  EXPECT_EQ(Accounts->MoveRecord("nobody@example.com", "device-new", "s", Tagged), MoveOutcome::NothingToMove);
  StoreRecord("device-old", "{\"old\":1}", 1);
  StoreRecord("device-new", "{\"new\":1}", 1);
  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-new", "s", Tagged), MoveOutcome::TargetHasRecord);
  EXPECT_EQ(Records->LoadDocument("device-old"), "{\"old\":1}");
  EXPECT_EQ(Records->LoadDocument("device-new"), "{\"new\":1}");
  EXPECT_EQ(Accounts->FindAccount("ann@example.com")->Device, "device-old");
}

TEST_P(AccountStorageTest, TheLinkedDeviceOnlyTakesANewSecret) {
  Accounts->CreateAccount("ann@example.com", "hash", "device-one");
  StoreRecord("device-one", "{\"Crowns\":7}", 5);
  Records->BindDeviceSecret("device-one", "lost-secret");
  EXPECT_EQ(Accounts->MoveRecord("ann@example.com", "device-one", "new-secret", Tagged), MoveOutcome::Moved);
  EXPECT_EQ(Records->DeviceSecretHash("device-one"), "new-secret");
  EXPECT_EQ(Records->LoadDocument("device-one"), "{\"Crowns\":7}");
}

INSTANTIATE_TEST_SUITE_P(Backends, AccountStorageTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
}  // namespace server
