// The SQLite write-ahead log under steady writes: many writers creating records for a few seconds, the log's
// size watched all along. Passive checkpoints alone never let the log start over while writes keep coming.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/storage/document_packing.h"
#include "server/storage/sqlite/sqlite_storage.h"
#include "server/storage/sqlite/sqlite_writer.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/server_process.h"

namespace server {
namespace {

// A record of bytes that pack poorly: records are stored packed, and the log must see about as many bytes
// as a player's real saves put there.
std::string PoorlyPackingFiller() {
  std::string filler(40'000, '\0');
  uint32_t state = 7;
  for (auto& c : filler) {
    state = state * 1103515245 + 12345;
    c = static_cast<char>('!' + (state >> 16) % 90);
  }
  return filler;
}

TEST(SqliteLogBound, SixteenWritersCreatingRecordsKeepTheLogUnderItsBound) {
  tierlands::testing::TempFolder folder;
  const auto path = folder.Path() / "records.sqlite3";
  auto log = path;
  log += "-wal";
  SqliteStorage records(path.string());

  constexpr int Writers = 16;
  constexpr auto Soak = std::chrono::seconds(30);
  // A record about the size of a played game's.
  const std::string filler = PoorlyPackingFiller();
  const std::string sample = "{\"n\":0,\"f\":\"" + filler + "\"}";
  const int64_t stored = static_cast<int64_t>(PackDocument(sample).value_or(sample).size());
  ASSERT_GT(stored, 30'000) << "the filler packs too well to fill the log";
  std::atomic<bool> done = false;
  std::atomic<int64_t> written = 0;
  std::vector<std::thread> writers;
  for (int w = 0; w < Writers; ++w) {
    writers.emplace_back([&, w] {
      for (int n = 0; !done; ++n) {
        const std::string device = "soak-" + std::to_string(w) + "-" + std::to_string(n);
        records.WriteDocument({device, StoredDocument::Of("{\"n\":" + std::to_string(n) + ",\"f\":\"" + filler + "\"}"), n, "", 4, 1});
        ++written;
      }
    });
  }
  uintmax_t largest = 0;
  // Until well past the bound, or the time cap on a slow machine (an instrumented build under load).
  const auto end = std::chrono::steady_clock::now() + Soak;
  while (std::chrono::steady_clock::now() < end && written.load() * stored < 4 * SqliteWriter::LogBound) {
    std::error_code missing;
    largest = std::max(largest, std::filesystem::file_size(log, missing) * !missing);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  done = true;
  for (auto& writer : writers) writer.join();

  const auto megabytes = [](uintmax_t bytes) { return std::to_string(bytes >> 20) + " MiB"; };
  ASSERT_GT(written.load() * stored, 3 * SqliteWriter::LogBound)
      << "the soak wrote " << megabytes(written * stored) << ": too little to test the bound";
  EXPECT_LE(largest, static_cast<uintmax_t>(SqliteWriter::LogBound))
      << "the log reached " << megabytes(largest) << " while " << megabytes(written * stored) << " were written";
  EXPECT_TRUE(records.LoadDocument("soak-15-0")) << "every write landed";
}

// A backup copies the whole store in one read transaction, which keeps the log from starting over until it
// ends. Writes go on past the bound meanwhile, never held up for the busy timeout by a restart waiting on
// that reader; once it lets go, the log comes back under its bound.
TEST(SqliteLogBound, AReaderHoldingItsSnapshotHoldsNoWriteUpAndTheLogShrinksAfterIt) {
  tierlands::testing::TempFolder folder;
  const auto path = folder.Path() / "records.sqlite3";
  auto log = path;
  log += "-wal";
  SqliteStorage records(path.string());
  const std::string filler = PoorlyPackingFiller();
  int next = 0;
  const auto writeMiB = [&](int64_t mebibytes) {
    auto longest = std::chrono::steady_clock::duration::zero();
    for (int64_t bytes = 0; bytes < mebibytes << 20; bytes += static_cast<int64_t>(filler.size())) {
      const std::string device = "held-" + std::to_string(next++);
      const auto started = std::chrono::steady_clock::now();
      records.WriteDocument({device, StoredDocument::Of("{\"f\":\"" + filler + "\"}"), std::nullopt, "", 4, 1});
      longest = std::max(longest, std::chrono::steady_clock::now() - started);
    }
    return longest;
  };
  writeMiB(1);

  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM records;", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto longest = writeMiB(3 * SqliteWriter::RestartAbove >> 20);
  EXPECT_LT(longest, std::chrono::seconds(5)) << "a write waited on the reader (the busy timeout is 10 s)";
  std::error_code missing;
  EXPECT_GT(std::filesystem::file_size(log, missing), static_cast<uintmax_t>(SqliteWriter::RestartAbove))
      << "the reader kept the log from starting over";
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);

  // The next restart comes within a second of the last one that failed.
  for (int round = 0; round < 100 && std::filesystem::file_size(log, missing) > SqliteWriter::LogBound; ++round) {
    writeMiB(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_LE(std::filesystem::file_size(log, missing), static_cast<uintmax_t>(SqliteWriter::LogBound));
}

}  // namespace
}  // namespace server
