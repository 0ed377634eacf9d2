// What only the SQLite file has: a file made before the save counts opens, keeps its records and never
// offers them for pruning.
#include "server/storage/sqlite/sqlite_storage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

#include "tests/game/support/temp_folder.h"
#include "tests/server/server_process.h"

namespace server {
namespace {

TEST(SqliteStorage, AFileFromBeforeSaveCountsKeepsItsRecordsOutOfPruning) {
  tierlands::testing::TempFolder folder;
  const std::string path = (folder.Path() / "records.sqlite3").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE records (device TEXT PRIMARY KEY NOT NULL, document TEXT NOT NULL,"
                         " sequence INTEGER, pseudo_key TEXT NOT NULL, points_per_day INTEGER NOT NULL,"
                         " daily_day INTEGER NOT NULL DEFAULT -1, hourly_anchor INTEGER NOT NULL);"
                         "INSERT INTO records (device, document, pseudo_key, points_per_day, hourly_anchor)"
                         " VALUES ('device-early', '{\"n\":1}', '', 4, 1000);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  SqliteStorage records(path);
  EXPECT_EQ(records.LoadDocument("device-early"), "{\"n\":1}");
  EXPECT_TRUE(records.UnusedRecords(std::numeric_limits<int64_t>::max()).empty());
  EXPECT_EQ(records.WriteDocument({"device-late", "{\"n\":2}", std::nullopt, "", 4, 2000}), WriteOutcome::Stored);
  const auto unused = records.UnusedRecords(std::numeric_limits<int64_t>::max());
  ASSERT_EQ(unused.size(), 1u);
  EXPECT_EQ(unused[0].Device, "device-late");
}

}  // namespace
}  // namespace server
