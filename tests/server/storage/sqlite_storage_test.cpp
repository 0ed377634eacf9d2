// What only the SQLite file shows: how records are kept in it, and that a file made before packing or before
// the save counts still reads, keeps its records and never offers them for pruning.
#include "server/storage/sqlite/sqlite_storage.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/game/support/temp_folder.h"

namespace server {
namespace {

// Each test gets its own temporary folder and works on one database file from two sides:
// SqliteStorage, whose behaviour is checked, and a raw connection that reads or plants rows with
// plain SQL. Planting rows this way gives states the storage's own writes would not leave, such as
// text rows, cut blobs and a table with fewer columns. Both sides must use Path(), or they would
// look at different files.
class SqliteFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return (Folder.Path() / "records.sqlite3").string(); }
  // A raw connection to the same file, as an older server or a damaged disk would leave it.
  SqliteConnection Raw() const { return SqliteConnection(Path(), false); }

  tierlands::testing::TempFolder Folder;
};

TEST_F(SqliteFileTest, ALargeRecordIsKeptPackedAndARecordOfAnOlderServerStillReads) {
  SqliteStorage records(Path());
  std::string chest = "{\"ChestItems\":[";
  for (int i = 0; i < 400; ++i) chest += "{\"Id\":" + std::to_string(i) + ",\"Name\":\"T2_ITEM\",\"Durability\":20},";
  // Overwrites the comma after the last item, so the array closes as valid JSON.
  chest.back() = ']';
  chest += "}";
  records.WriteDocument({"device-packed", StoredDocument::Of(chest), std::nullopt, "", 4, 0});
  {
    // The block ends this connection and its half-read SELECT before the storage is used again.
    auto raw = Raw();
    auto& stored = raw.Statement("SELECT typeof(document), length(document) FROM records WHERE device = 'device-packed'");
    ASSERT_TRUE(stored.Begin().Step());
    EXPECT_EQ(stored.Text(0), "blob");
    // For a blob, length() counts bytes, so it compares directly with size(); multiplying by three
    // avoids a rounding division.
    EXPECT_LT(stored.Int(1) * 3, static_cast<int64_t>(chest.size())) << "packed at least three to one";
  }

  // Written as text, the way every record was stored before packing.
  const std::string old = "{\"Pseudo\":\"Old\",\"pad\":\"" + std::string(5000, 'o') + "\"}";
  // Names no version column, so the row gets whatever default the storage's table gives, which
  // must read back as version 0.
  Raw().Execute(("INSERT INTO records (device, document, pseudo_key, points_per_day, hourly_anchor) VALUES"
                 " ('device-older', '" + old + "', 'old', 4, 0)").c_str());
  EXPECT_EQ(records.LoadDocument("device-older"), old);
  EXPECT_EQ(records.LoadRecord("device-older")->Version, 0) << "written as older servers did";
  EXPECT_TRUE(records.SaveUnchanged("device-older", 0, 1)) << "an unchanged save of it";
  EXPECT_EQ(records.LoadDocument("device-packed"), chest);
}

TEST_F(SqliteFileTest, ADamagedPackedRecordIsAStorageErrorNotAWrongRecord) {
  SqliteStorage records(Path());
  records.WriteDocument({"device-damage", StoredDocument::Of("{\"pad\":\"" + std::string(4000, 'x') + "\"}"), std::nullopt, "", 4, 0});
  // Cuts only the last three bytes, so the start of the blob still looks intact.
  Raw().Execute("UPDATE records SET document = substr(document, 1, length(document) - 3) WHERE device = 'device-damage'");
  EXPECT_THROW(records.LoadDocument("device-damage"), StorageError);
  // Replaces the whole blob with five bytes, so this case does not depend on the cut above.
  Raw().Execute("UPDATE records SET document = x'28b52ffd00' WHERE device = 'device-damage'");
  EXPECT_THROW(records.LoadDocument("device-damage"), StorageError);
}

TEST_F(SqliteFileTest, AFileFromBeforeSaveCountsAndVersionsServesItsRecordsAndKeepsThemOutOfPruning) {
  {
    // The old table must exist before SqliteStorage opens the file, so that it meets these columns
    // instead of creating its own.
    SqliteConnection raw(Path(), true);  // no file yet
    raw.Execute(
        "CREATE TABLE records (device TEXT PRIMARY KEY NOT NULL, document TEXT NOT NULL,"
        " sequence INTEGER, pseudo_key TEXT NOT NULL, points_per_day INTEGER NOT NULL,"
        " daily_day INTEGER NOT NULL DEFAULT -1, hourly_anchor INTEGER NOT NULL);"
        "INSERT INTO records (device, document, pseudo_key, points_per_day, hourly_anchor)"
        " VALUES ('device-early', '{\"n\":1}', '', 4, 1000);");
  }
  SqliteStorage records(Path());
  EXPECT_EQ(records.LoadDocument("device-early"), "{\"n\":1}");
  EXPECT_EQ(records.LoadRecord("device-early")->Version, 0);
  EXPECT_TRUE(records.SaveUnchanged("device-early", 0, 5)) << "an unchanged save of a record from before";
  // With the largest possible cutoff, no date can be what keeps the old record out.
  EXPECT_TRUE(records.UnusedRecords(std::numeric_limits<int64_t>::max()).empty());
  // The counterpart: a record saved through the storage is listed under the same cutoff, so the
  // empty answer above was not a query that finds nothing.
  EXPECT_GT(records.WriteDocument({"device-late", StoredDocument::Of("{\"n\":2}"), std::nullopt, "", 4, 2000}), 0);
  const auto unused = records.UnusedRecords(std::numeric_limits<int64_t>::max());
  // Stops the test here on a wrong count, since unused[0] on an empty list would be undefined.
  ASSERT_EQ(unused.size(), 1u);
  EXPECT_EQ(unused[0].Device, "device-late");
}

}  // namespace
}  // namespace server
