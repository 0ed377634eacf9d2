// What only the PostgreSQL tables show: how records are kept in them.
#include "server/storage/postgresql/postgres_storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/game/support/service_skip.h"
#include "tests/server/postgres_cluster.h"
#include "tests/server/recording_changes.h"

namespace server {
namespace {

using testing::PostgresCluster;

TEST(PostgresTables, ALargeRecordIsKeptPackedAndARecordOfAnOlderServerStillReads) {
  auto* cluster = PostgresCluster::Shared();
  if (!cluster) TIERLANDS_SKIP_WITHOUT_SERVICE("PostgreSQL not tested: " + PostgresCluster::WhyUnavailable());
  const std::string url = cluster->NewDatabase();
  PostgresConnection raw(url, std::chrono::seconds(10));
  // The table as servers made it before records were packed, with one of their records in it.
  raw.Execute(
      "CREATE TABLE records (device TEXT PRIMARY KEY, document TEXT NOT NULL, sequence BIGINT,"
      " pseudo_key TEXT NOT NULL, points_per_day INTEGER NOT NULL, daily_day BIGINT NOT NULL DEFAULT -1,"
      " hourly_anchor BIGINT NOT NULL)");
  const std::string old = "{\"Pseudo\":\"Old\",\"pad\":\"" + std::string(5000, 'o') + "\"}";
  raw.Run("INSERT INTO records (device, document, pseudo_key, points_per_day, hourly_anchor)"
          " VALUES ('device-older', $1, 'old', 4, 0)",
          {old});

  PostgresStorage records(url, 4);
  EXPECT_EQ(records.LoadDocument("device-older"), old);
  EXPECT_EQ(records.LoadRecord("device-older")->Version, 0) << "records from before versions came";
  EXPECT_TRUE(records.SaveUnchanged("device-older", 0, 1)) << "an unchanged save of one";

  std::string chest = "{\"ChestItems\":[";
  for (int i = 0; i < 400; ++i) chest += "{\"Id\":" + std::to_string(i) + ",\"Name\":\"T2_ITEM\",\"Durability\":20},";
  chest.back() = ']';
  chest += "}";
  EXPECT_GT(records.WriteDocument({"device-older", StoredDocument::Of(chest), std::nullopt, "", 4, 0}), 0);
  const auto stored = raw.Run("SELECT document IS NULL, octet_length(packed)::text FROM records WHERE device = 'device-older'");
  EXPECT_EQ(stored.Text(0, 0), "t") << "the text is not kept beside its frame";
  EXPECT_LT(stored.Int(0, 1) * 3, static_cast<int64_t>(chest.size())) << "packed at least three to one";
  EXPECT_EQ(records.LoadDocument("device-older"), chest);
}

// Saves that arrive together commit in one batch; one the database refuses fails alone, and the others of its
// batch still land.
TEST(PostgresTables, ARefusedSaveFailsAloneAndTheRestOfItsBatchLands) {
  auto* cluster = PostgresCluster::Shared();
  if (!cluster) TIERLANDS_SKIP_WITHOUT_SERVICE("PostgreSQL not tested: " + PostgresCluster::WhyUnavailable());
  const std::string url = cluster->NewDatabase();
  PostgresStorage records(url, 8);
  PostgresConnection(url, std::chrono::seconds(10))
      .Execute("ALTER TABLE records ADD CONSTRAINT refuse_one CHECK (pseudo_key <> 'refused')");

  constexpr int Threads = 24;
  constexpr int Saves = 30;
  std::atomic<int> refusals = 0;
  std::atomic<int> unexpected = 0;
  std::vector<std::thread> savers;
  for (int t = 0; t < Threads; ++t) {
    savers.emplace_back([&, t] {
      const std::string device = "device-batch" + std::to_string(t);
      for (int n = 1; n <= Saves; ++n) {
        const bool refused = t == 0 && n % 3 == 1;  // the last one lands
        const std::string document = "{\"n\":" + std::to_string(n) + ",\"pad\":\"" + std::string(3000, 'a' + t % 26) + "\"}";
        try {
          records.WriteDocument({device, StoredDocument::Of(document), n, refused ? "refused" : "", 4, 0});
          if (refused) ++unexpected;
        } catch (const StorageError&) {
          if (refused) {
            ++refusals;
          } else {
            ++unexpected;
          }
        }
      }
    });
  }
  for (auto& saver : savers) saver.join();
  EXPECT_EQ(refusals, Saves / 3);
  EXPECT_EQ(unexpected, 0);
  for (int t = 0; t < Threads; ++t) {
    const auto document = records.LoadDocument("device-batch" + std::to_string(t));
    ASSERT_TRUE(document) << t;
    EXPECT_TRUE(document->starts_with("{\"n\":" + std::to_string(Saves) + ",")) << t;
  }
}

// The listener's connection lost (the database ended it, say, in a restart): the watcher is told it is blind,
// and sees again once the listener is back.
TEST(PostgresTables, AWatcherIsBlindWhileTheListenerIsGoneAndSeesAgain) {
  auto* cluster = PostgresCluster::Shared();
  if (!cluster) TIERLANDS_SKIP_WITHOUT_SERVICE("PostgreSQL not tested: " + PostgresCluster::WhyUnavailable());
  const std::string url = cluster->NewDatabase();
  testing::RecordingChanges changes;
  PostgresStorage records(url, 4);
  records.WatchOutsideChanges(changes);
  ASSERT_TRUE(changes.WaitFor([](const auto& seen) { return seen.Sees == 1; }));
  EXPECT_EQ(changes.Blinds, 1) << "blind until it first listened";
  changes.Forget();
  PostgresConnection(url, std::chrono::seconds(10))
      .Execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
               " WHERE datname = current_database() AND query LIKE 'LISTEN%' AND pid <> pg_backend_pid()");
  EXPECT_TRUE(changes.WaitFor([](const auto& seen) { return seen.Blinds >= 1 && seen.Sees >= 1 && seen.Seeing; }));
  changes.Forget();
  PostgresStorage elsewhere(url, 4);
  elsewhere.WriteDocument({"device-watched", StoredDocument::Of("{}"), std::nullopt, "", 4, 0});
  EXPECT_TRUE(changes.WaitFor([](const auto& seen) { return seen.Devices.contains("device-watched"); }));
}

// The saves' writer tells of a batch's records in one notification, heard device by device; a sequence
// number's move changes no record and tells nothing, so an idle player's record stays in the caches. A
// storage's own saves are not told to its own watcher: the cache in front of it knew of them first.
TEST(PostgresTables, SavesAreHeardDeviceByDeviceAndASequenceMoveIsNot) {
  auto* cluster = PostgresCluster::Shared();
  if (!cluster) TIERLANDS_SKIP_WITHOUT_SERVICE("PostgreSQL not tested: " + PostgresCluster::WhyUnavailable());
  const std::string url = cluster->NewDatabase();
  testing::RecordingChanges changes;
  PostgresStorage watched(url, 4);
  watched.WatchOutsideChanges(changes);
  ASSERT_TRUE(changes.WaitFor([](const auto& seen) { return seen.Sees == 1; }));

  PostgresStorage elsewhere(url, 32);
  const auto idle = elsewhere.WriteDocument({"device-idle", StoredDocument::Of("{}"), 1, "", 4, 0});
  std::vector<std::thread> savers;  // saves at once, so that they share batches
  for (int t = 0; t < 16; ++t) {
    savers.emplace_back([&, t] {
      for (int n = 0; n < 3; ++n) elsewhere.WriteDocument({"device-" + std::to_string(t * 3 + n), StoredDocument::Of("{}"), std::nullopt, "", 4, 0});
    });
  }
  for (auto& saver : savers) saver.join();
  EXPECT_TRUE(changes.WaitFor([](const auto& seen) {
    for (int n = 0; n < 48; ++n) {
      if (!seen.Devices.contains("device-" + std::to_string(n))) return false;
    }
    return seen.Devices.contains("device-idle");
  }));

  changes.Forget();
  ASSERT_TRUE(elsewhere.SaveUnchanged("device-idle", *idle, 5));
  watched.WriteDocument({"device-own", StoredDocument::Of("{}"), std::nullopt, "", 4, 0});
  // Told after the others, if they told: notifications come in the order of their commits.
  elsewhere.WriteDocument({"device-after", StoredDocument::Of("{}"), std::nullopt, "", 4, 0});
  EXPECT_TRUE(changes.WaitFor([](const auto& seen) { return seen.Devices.contains("device-after"); }));
  EXPECT_FALSE(changes.HeardNow("device-idle"));
  EXPECT_FALSE(changes.HeardNow("device-own"));
}

}  // namespace
}  // namespace server
