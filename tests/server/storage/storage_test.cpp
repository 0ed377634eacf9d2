// The storage contract, run on every backend: the same cases for SQLite and PostgreSQL.
#include "server/storage/storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "server/storage/postgresql/postgres_storage.h"
#include "server/storage/sqlite/sqlite_storage.h"
#include "tests/game/support/service_skip.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/postgres_cluster.h"
#include "tests/server/recording_changes.h"
#include "tests/server/server_process.h"

namespace server {
namespace {

using testing::PostgresCluster;
using tierlands::testing::TempFolder;

// The suite instantiated at the end of the file runs each TEST_P below once per value, so a case
// has to hold for both backends.
enum class Backend { Sqlite, Postgres };

constexpr int64_t Made = 1'700'000'000;  // when the test records are first written

// GoogleTest builds a new fixture object for each test, so each starts on an empty database: a
// file in its own folder, or a newly made PostgreSQL database.
class StorageTest : public ::testing::TestWithParam<Backend> {
 protected:
  // SQLite needs nothing prepared. For PostgreSQL, Url has to be set before Open() reads it.
  void SetUp() override {
    if (GetParam() == Backend::Postgres) {
      auto* cluster = PostgresCluster::Shared();
      // The macro has to leave SetUp here, because the next statement dereferences cluster.
      if (!cluster) TIERLANDS_SKIP_WITHOUT_SERVICE("PostgreSQL storage not tested: " + PostgresCluster::WhyUnavailable());
      Url = cluster->NewDatabase();
    }
    Records = Open();
  }

  // A storage object of its own on the test's database, as another server or an operator command has.
  std::unique_ptr<Storage> Open() {
    // The path is the same on each call, so two storage objects opened by one test work on the
    // same file.
    if (GetParam() == Backend::Sqlite) return std::make_unique<SqliteStorage>((Folder.Path() / "records.sqlite3").string());
    return std::make_unique<PostgresStorage>(Url, 16);
  }

  // Builds a save with defaults a test can leave out: no sequence number, an empty name key, 4
  // points a day. The time is fixed at Made, so a test that needs another moment sets Now on the
  // result.
  static DocumentWrite Write(const std::string& device, const std::string& document,
                             std::optional<int64_t> sequence = std::nullopt, const std::string& pseudoKey = "",
                             int32_t pointsPerDay = 4) {
    return {device, StoredDocument::Of(document), sequence, pseudoKey, pointsPerDay, Made};
  }

  tierlands::testing::TempFolder Folder;
  std::string Url;  // PostgreSQL's
  // Declared after Folder, so it is destroyed first and the SQLite storage is gone before the
  // folder that holds its file.
  std::unique_ptr<Storage> Records;
};

TEST_P(StorageTest, StoresAndReadsBackDocumentsByDevice) {
  EXPECT_FALSE(Records->LoadRecord("device-one"));

  // Escaped quotes and multi-byte characters, so a text cut short, re-encoded or unescaped on the
  // way would not compare equal.
  const std::string document = "{\"Pseudo\":\"Zoé \\\"the\\\" ☃\",\"Crowns\":200}";
  const auto first = Records->WriteDocument(Write("device-one", document));
  ASSERT_TRUE(first);
  EXPECT_EQ(Records->LoadDocument("device-one"), document);
  EXPECT_EQ(Records->LoadRecord("device-one")->Version, *first);
  EXPECT_FALSE(Records->LoadDocument("device-two")) << "one device's record is not another's";

  const auto second = Records->WriteDocument(Write("device-one", "{\"Crowns\":1}"));
  ASSERT_TRUE(second);
  // The version identifies one stored write; SaveUnchanged relies on it differing after the next
  // one.
  EXPECT_NE(*second, *first);
  EXPECT_EQ(Records->LoadDocument("device-one"), "{\"Crowns\":1}");
  EXPECT_EQ(Records->LoadRecord("device-one")->Version, *second);
}

// Records are stored compressed where that pays; every form reads back byte for byte.
TEST_P(StorageTest, EveryRecordReadsBackByteForByte) {
  std::string random(30'000, '\0');
  // A fixed seed gives the same text on each run, so a failure can be repeated.
  uint32_t state = 12345;
  for (auto& c : random) {
    // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The upper half picks
    // one of 90 characters from '!' to 'z', which leaves little repetition to compress. Quotes and
    // backslashes can occur, so the case counts on the document being kept as plain bytes.
    state = state * 1103515245 + 12345;
    c = static_cast<char>('!' + (state >> 16) % 90);
  }
  std::string chest = "{\"ChestItems\":[";
  for (int i = 0; i < 300; ++i) chest += "{\"Id\":" + std::to_string(i) + ",\"Name\":\"T3_ITEM\",\"Nb\":1},";
  // Overwrites the comma after the last item with the closing bracket.
  chest.back() = ']';
  chest += ",\"Pseudo\":\"Zoé ☃\"}";
  // Two bodies too short to gain from compression, one very repetitive, and one of 30,010 bytes
  // that hardly shrinks.
  const std::string cases[] = {"{}", "{\"Crowns\":1}", chest, "{\"pad\":\"" + random + "\"}"};
  for (const auto& document : cases) {
    // All cases go to one device, so each form also has to replace the one before it cleanly.
    Records->WriteDocument(Write("device-exact", document));
    EXPECT_EQ(Records->LoadDocument("device-exact"), document) << document.size() << " bytes";
  }
}

// A numbered save applies when its number is strictly greater than the stored one; a save without
// a number applies and leaves the stored number alone. That is why 4 is still refused after the
// unnumbered step: 6 is what it is compared with.
TEST_P(StorageTest, KeepsTheNewestSaveBySequenceNumber) {
  struct Step {
    const char* Document;
    std::optional<int64_t> Sequence;
    bool Stored;
  };
  const std::vector<Step> steps = {
      {"{\"n\":5}", 5, true},
      {"{\"n\":3}", 3, false},   // older, arrived late
      {"{\"n\":55}", 5, false},  // same number again
      {"{\"n\":6}", 6, true},
      {"{\"none\":1}", std::nullopt, true},  // no number: applies, keeps 6
      {"{\"n\":4}", 4, false},
      {"{\"n\":7}", 7, true},
  };
  std::string newest;
  for (const auto& step : steps) {
    // A refused save comes back as an empty optional, not as an error.
    EXPECT_EQ(Records->WriteDocument(Write("device-seq", step.Document, step.Sequence)).has_value(), step.Stored)
        << step.Document;
    if (step.Stored) newest = step.Document;
    // Checked after refused steps too: they must leave the last accepted document in place.
    EXPECT_EQ(Records->LoadDocument("device-seq"), newest);
  }

  // An unchanged body that carries a newer number moves the number on, so a late older save stays out; the
  // record keeps its version.
  const RecordVersion version = Records->LoadRecord("device-seq")->Version;
  // Raises the stored number from 7 to 9, which is why the save numbered 8 on the next line is
  // refused.
  EXPECT_TRUE(Records->SaveUnchanged("device-seq", version, 9));
  EXPECT_FALSE(Records->WriteDocument(Write("device-seq", "{\"n\":8}", 8)));
  EXPECT_TRUE(Records->SaveUnchanged("device-seq", version, 2)) << "unchanged, though it never moves the number back";
  // Still refused: had the unchanged save numbered 2 replaced the 9, 8 would have counted as
  // newer.
  EXPECT_FALSE(Records->WriteDocument(Write("device-seq", "{\"n\":8}", 8)));
  // Without a number the call just answers whether the version is still the stored one.
  EXPECT_TRUE(Records->SaveUnchanged("device-seq", version, std::nullopt));
  EXPECT_EQ(Records->LoadDocument("device-seq"), "{\"n\":7}");
  EXPECT_EQ(Records->LoadRecord("device-seq")->Version, version);
  EXPECT_FALSE(Records->SaveUnchanged("device-none", version, 1)) << "no record, nothing unchanged";
}

// The queued forms of a save's writes answer as the waiting ones, once committed, on the writer's thread;
// many queued at once all land.
TEST_P(StorageTest, QueuedSaveWritesAnswerAsTheWaitingOnes) {
  // Turns the callback form into a waiting call. The callback holds told by reference, so the
  // lambda has to wait on the future before it returns.
  const auto store = [this](const DocumentWrite& write) {
    std::promise<WriteOutcome<std::optional<RecordVersion>>> told;
    Records->QueueWriteDocument(std::make_shared<DocumentWrite>(write), [&told](auto outcome) { told.set_value(outcome); });
    auto outcome = told.get_future().get();
    // Alternative 0 of the outcome carries the storage's answer. Any other fails the test here and
    // is then read as no version.
    EXPECT_EQ(outcome.index(), 0u) << write.Device;
    return outcome.index() == 0 ? std::get<0>(outcome) : std::nullopt;
  };
  // The same wrapping for unchanged saves; true needs both alternative 0 and a true answer inside
  // it.
  const auto unchanged = [this](const std::string& device, RecordVersion version, std::optional<int64_t> sequence) {
    std::promise<WriteOutcome<bool>> told;
    Records->QueueSaveUnchanged(device, version, sequence, [&told](auto outcome) { told.set_value(outcome); });
    const auto outcome = told.get_future().get();
    return outcome.index() == 0 && std::get<0>(outcome);
  };

  const auto version = store(Write("device-queued", "{\"n\":5}", 5));
  ASSERT_TRUE(version);
  EXPECT_FALSE(store(Write("device-queued", "{\"n\":4}", 4))) << "older";
  EXPECT_TRUE(unchanged("device-queued", *version, std::nullopt)) << "a read of the version";
  EXPECT_TRUE(unchanged("device-queued", *version, 9));
  EXPECT_FALSE(store(Write("device-queued", "{\"n\":8}", 8))) << "the unchanged save's number is stored";
  const auto newer = store(Write("device-queued", "{\"n\":10}", 10));
  ASSERT_TRUE(newer);
  EXPECT_NE(*newer, *version);
  // The version is from the first write and 10 has been stored since, so this must be refused and
  // must not record 11 either. The write numbered 11 two checks below would be rejected if it had.
  EXPECT_FALSE(unchanged("device-queued", *version, 11)) << "written since";
  EXPECT_FALSE(unchanged("device-queued", *version, std::nullopt)) << "written since, read";
  EXPECT_TRUE(store(Write("device-queued", "{\"n\":11}", 11))) << "the number did not move";
  EXPECT_EQ(Records->LoadDocument("device-queued"), "{\"n\":11}");

  constexpr int Devices = 40;
  // Sized once and not resized afterwards, because the callbacks reach their promise through a
  // reference to this vector.
  std::vector<std::promise<WriteOutcome<std::optional<RecordVersion>>>> told(Devices);
  for (int i = 0; i < Devices; ++i) {
    Records->QueueWriteDocument(
        std::make_shared<DocumentWrite>(Write("device-many-" + std::to_string(i), "{\"i\":" + std::to_string(i) + "}", 1)),
        [&told, i](auto outcome) { told[i].set_value(outcome); });
  }
  for (int i = 0; i < Devices; ++i) {
    // Waits for this device's answer before reading its document. Each device has its own promise,
    // so the order of the commits does not matter.
    const auto outcome = told[i].get_future().get();
    EXPECT_TRUE(outcome.index() == 0 && std::get<0>(outcome)) << i;
    EXPECT_EQ(Records->LoadDocument("device-many-" + std::to_string(i)), "{\"i\":" + std::to_string(i) + "}");
  }
}

// An unchanged save is decided against what is stored: the record must still be at the version the body
// was compared with (the cache's, or one read). Anything that wrote the document since, such as an older
// changed save still in flight when the body was compared, makes it no longer unchanged; it then changes
// nothing, and stored whole the save lands. A move of a number or of a grant clock keeps the version.
TEST_P(StorageTest, AnUnchangedSaveHoldsOnlyWhileTheVersionItMatchedIsStored) {
  const std::string same = "{\"n\":1}";
  // A second storage object, so the cases also cover writes that Records did not make itself.
  auto elsewhere = Open();  // another server on the database, or an operator's process
  // Each case runs its Write between the first save, numbered 1, and an unchanged save numbered 3
  // that quotes the version from that first save.
  const struct {
    const char* Meanwhile;
    std::function<void(const std::string& device, RecordVersion version)> Write;
    bool StillUnchanged;
  } cases[] = {
      {"nothing", [](const std::string&, RecordVersion) {}, true},
      {"the number moved elsewhere", [&](const std::string& device, RecordVersion version) {
         // ASSERT macros return from the function they stand in, so a failure here ends this
         // lambda and not the test.
         ASSERT_TRUE(elsewhere->SaveUnchanged(device, version, 2));
       }, true},
      {"grants claimed", [&](const std::string& device, RecordVersion) {
         // The day is counted from the epoch: 1,700,000,000 / 86400 gives 19675.
         ASSERT_TRUE(Records->ClaimDailyGrant(device, Made / 86400));
         // Exactly one full hour after the record was made, the earliest moment an hourly grant is
         // due.
         ASSERT_TRUE(Records->ClaimHourlyGrant(device, Made + 3600, HourlyRule{}));
       }, true},
      {"an older changed save in flight landed", [&](const std::string& device, RecordVersion) {
         ASSERT_TRUE(Records->WriteDocument(Write(device, "{\"n\":2}", 2)));
       }, false},
      {"a save through another server", [&](const std::string& device, RecordVersion) {
         ASSERT_TRUE(elsewhere->WriteDocument(Write(device, "{\"n\":2}", 2)));
       }, false},
      {"the same document stored again", [&](const std::string& device, RecordVersion) {
         // Identical text still gets a new version: versions tell writes apart, not contents.
         ASSERT_TRUE(elsewhere->WriteDocument(Write(device, same, 2)));
       }, false},
      {"an operator's restore", [&](const std::string& device, RecordVersion) {
         elsewhere->RestoreDocument(Write(device, "{\"n\":2}"));
       }, false},
      {"removed and made again", [&](const std::string& device, RecordVersion) {
         // The record was saved once, at Made, so a cut-off one second later lets it be removed.
         ASSERT_TRUE(elsewhere->RemoveUnusedRecord(device, Made + 1));
         // The new record must not come back with the old one's version, as a per-record count
         // starting again from the beginning would give.
         ASSERT_TRUE(elsewhere->WriteDocument(Write(device, same)));
       }, false},
  };
  int n = 0;
  for (const auto& test : cases) {
    // A device of its own for each case, so numbers and versions do not carry over from the
    // previous one.
    const std::string device = "device-unchanged-" + std::to_string(++n);
    const auto version = Records->WriteDocument(Write(device, same, 1));
    ASSERT_TRUE(version) << test.Meanwhile;
    test.Write(device, *version);
    // Read after the case's own write, so the comparison below shows what the refused call did and
    // not what the case did.
    const auto before = Records->LoadRecord(device);
    EXPECT_EQ(Records->SaveUnchanged(device, *version, 3), test.StillUnchanged) << test.Meanwhile;
    if (!test.StillUnchanged) {
      EXPECT_EQ(Records->LoadRecord(device)->Version, before->Version) << test.Meanwhile << ": nothing changed";
      // Accepted only if the stored number is still below 3, which proves the refused call did not
      // record its own.
      EXPECT_TRUE(Records->WriteDocument(Write(device, same, 3))) << test.Meanwhile << ": the number did not move";
    }
    // Holds on both paths: the record was left as it was, or the same body has just been stored
    // whole.
    EXPECT_EQ(Records->LoadDocument(device), same) << test.Meanwhile;
    // Both paths end with 3 stored, and an equal number is refused.
    EXPECT_FALSE(Records->WriteDocument(Write(device, "{\"n\":2}", 3))) << test.Meanwhile << ": 3 is stored";
  }
}

TEST_P(StorageTest, RestoreReplacesTheRecordAndForgetsTheSequence) {
  // The high number and the name key are there to be lost: the restore must drop both.
  Records->WriteDocument(Write("device-rst", "{\"n\":50}", 50, "old"));
  Records->RestoreDocument(Write("device-rst", "{\"backup\":1}", std::nullopt, "restored"));
  EXPECT_EQ(Records->LoadDocument("device-rst"), "{\"backup\":1}");
  EXPECT_TRUE(Records->PseudoTaken("restored"));
  EXPECT_FALSE(Records->PseudoTaken("old"));
  EXPECT_TRUE(Records->WriteDocument(Write("device-rst", "{\"n\":1}", 1)))
      << "after a restore the device's next save applies, whatever its number";

  // A restore also creates the record when the device has none.
  Records->RestoreDocument(Write("device-new", "{\"fresh\":1}"));
  EXPECT_EQ(Records->LoadDocument("device-new"), "{\"fresh\":1}");
}

TEST_P(StorageTest, NameCheckSeesEveryStoredPseudoKey) {
  EXPECT_FALSE(Records->PseudoTaken("zoé"));
  Records->WriteDocument(Write("device-a01", "{}", std::nullopt, "zoé"));
  EXPECT_TRUE(Records->PseudoTaken("zoé"));
  // Keys are compared exactly, so the accent counts and folding names is not the storage's part.
  EXPECT_FALSE(Records->PseudoTaken("zoe"));
  Records->WriteDocument(Write("device-a01", "{}", std::nullopt, "max"));  // renamed: the old name is free
  EXPECT_FALSE(Records->PseudoTaken("zoé"));
  EXPECT_TRUE(Records->PseudoTaken("max"));
}

TEST_P(StorageTest, DailyGrantOncePerDayEvenWhenClaimedConcurrently) {
  EXPECT_FALSE(Records->ClaimDailyGrant("device-day", 100)) << "no record, no grant";
  // The 6 points a day are stored with the record; the claim names just a device and a day and
  // gets the amount from there.
  Records->WriteDocument(Write("device-day", "{}", std::nullopt, "", 6));

  std::atomic<int> granted = 0;
  std::vector<std::thread> claims;
  for (int i = 0; i < 8; ++i) {
    claims.emplace_back([&] {
      // Eight threads claim the same day. If the check and the update were separate steps, two
      // could both see the day as free.
      if (const auto points = Records->ClaimDailyGrant("device-day", 100)) {
        EXPECT_EQ(*points, 6);
        ++granted;
      }
    });
  }
  for (auto& claim : claims) claim.join();
  EXPECT_EQ(granted, 1);

  // The day must be later than the last one granted, so a clock set back earns nothing.
  EXPECT_FALSE(Records->ClaimDailyGrant("device-day", 99)) << "an earlier day is not a new day";
  EXPECT_EQ(Records->ClaimDailyGrant("device-day", 101), 6);
  EXPECT_FALSE(Records->ClaimDailyGrant("device-day", 101));
}

TEST_P(StorageTest, HourlyGrantCountsFullHoursFromTheRecordsCreation) {
  // As the claims below show, 2 points for each full hour and at most 24 in one claim.
  const HourlyRule rule{2, 24};
  EXPECT_FALSE(Records->ClaimHourlyGrant("device-hour", Made + 7200, rule)) << "no record, no grant";
  Records->WriteDocument(Write("device-hour", "{}"));
  struct Claim {
    int64_t After;  // seconds since the record was made
    std::optional<int32_t> Expected;
  };
  // Each grant moves the clock on by whole hours. At +18,010 s, 10,810 s have passed since +7200:
  // 3 hours, 6 points, and the clock stands at +18,000. At +21,600 that makes a full hour again;
  // restarting at the claim would leave 3,590 s and no grant. At +400,000 there are 105 hours due,
  // 210 points, cut to 24.
  const std::vector<Claim> claims = {
      {3599, std::nullopt},  // not a full hour yet
      {3600, 2},
      {5400, std::nullopt},  // the half hour since counts toward the next grant
      {7200, 2},
      {7200 + 3 * 3600 + 10, 6},
      {7200 + 3 * 3600 + 3600, 2},  // the 10 seconds carried over
      {400'000, 24},                // a long absence: capped
  };
  for (const auto& claim : claims) {
    EXPECT_EQ(Records->ClaimHourlyGrant("device-hour", Made + claim.After, rule), claim.Expected)
        << "at +" << claim.After << " s";
  }
  // A later save does not restart the grant clock.
  Records->WriteDocument(Write("device-hour", "{\"again\":1}"));
  // One hour after the capped claim pays for one hour: the hours above the cap were dropped, not
  // kept for later.
  EXPECT_EQ(Records->ClaimHourlyGrant("device-hour", Made + 400'000 + 3600, rule), 2);
}

TEST_P(StorageTest, HourlyGrantIsClaimedOnceByConcurrentChecks) {
  Records->WriteDocument(Write("device-hr2", "{}"));
  std::atomic<int> total = 0;
  std::vector<std::thread> claims;
  for (int i = 0; i < 8; ++i) {
    claims.emplace_back([&] {
      if (const auto points = Records->ClaimHourlyGrant("device-hr2", Made + 5 * 3600, HourlyRule{2, 24})) {
        total += *points;
      }
    });
  }
  for (auto& claim : claims) claim.join();
  // Five full hours at 2 points is 10, well under the cap of 24, so a second successful claim
  // would show in the sum.
  EXPECT_EQ(total, 10);
}

TEST_P(StorageTest, DeviceSecretIsBoundOnceUntilForgotten) {
  EXPECT_FALSE(Records->DeviceSecretHash("device-sec"));
  EXPECT_FALSE(Records->ForgetDeviceSecret("device-sec"));
  // No document was written for this device: a secret can be bound before there is a record.
  EXPECT_TRUE(Records->BindDeviceSecret("device-sec", "hash-one"));
  EXPECT_FALSE(Records->BindDeviceSecret("device-sec", "hash-two")) << "the first binding stays";
  EXPECT_EQ(Records->DeviceSecretHash("device-sec"), "hash-one");
  EXPECT_TRUE(Records->ForgetDeviceSecret("device-sec"));
  EXPECT_FALSE(Records->DeviceSecretHash("device-sec"));
  // Once forgotten, the device can be bound to a different secret.
  EXPECT_TRUE(Records->BindDeviceSecret("device-sec", "hash-two"));
  EXPECT_EQ(Records->DeviceSecretHash("device-sec"), "hash-two");
}

TEST_P(StorageTest, ConcurrentWritersAllLandAndNoneIsTorn) {
  constexpr int Threads = 8;
  constexpr int Saves = 40;
  std::vector<std::thread> writers;
  for (int t = 0; t < Threads; ++t) {
    // Each thread writes to its own device with rising numbers, so no save is ever older than the
    // stored one and each must be accepted. t is captured by value because the loop changes it.
    writers.emplace_back([&, t] {
      const std::string device = "device-w" + std::to_string(t) + "xxxx";
      for (int n = 1; n <= Saves; ++n) {
        // The padding is one letter per thread, 'a' to 'h', long enough that a mix of two writes
        // or a cut one would show.
        const std::string document = "{\"n\":" + std::to_string(n) + ",\"pad\":\"" + std::string(20'000, 'a' + t) + "\"}";
        EXPECT_TRUE(Records->WriteDocument(Write(device, document, n)));
      }
    });
  }
  // A reader during the writes sees whole documents only.
  std::atomic<bool> done = false;
  std::thread reader([&] {
    // Thread 0 pads with 'a', so this is how each whole document of device-w0xxxx ends.
    const std::string tail = std::string(20'000, 'a') + "\"}";
    while (!done) {
      const auto document = Records->LoadDocument("device-w0xxxx");
      // Nothing is stored until the first write commits, so an empty answer is allowed.
      if (document) {
        EXPECT_TRUE(document->starts_with("{\"n\":") && document->ends_with(tail));
      }
    }
  });
  for (auto& writer : writers) writer.join();
  // Has to come before reader.join(), since the reader loops until it is set, and after the
  // writers are joined, so it reads throughout the writes.
  done = true;
  reader.join();
  for (int t = 0; t < Threads; ++t) {
    const auto document = Records->LoadDocument("device-w" + std::to_string(t) + "xxxx");
    ASSERT_TRUE(document);
    // The comma after the number makes the match exact: the last save, 40, is the one stored.
    EXPECT_TRUE(document->starts_with("{\"n\":" + std::to_string(Saves) + ","));
  }
}

// Records saved once and made long enough ago are the ones a script leaves; anything saved again, or
// restored by an operator, is a player's and stays. The records are large enough to be stored packed.
TEST_P(StorageTest, FindsAndRemovesRecordsSavedOnceBeforeACutOff) {
  const std::string document = "{\"pad\":\"" + std::string(4000, 'p') + "\"}";
  // Saves the same body at a chosen time; called twice for one device, it makes a record that was
  // saved again.
  const auto made = [&](const std::string& device, int64_t when) {
    auto write = Write(device, document);
    write.Now = when;
    ASSERT_TRUE(Records->WriteDocument(write));
  };
  made("device-once-old", Made);
  made("device-once-older", Made - 10);
  made("device-twice", Made);
  made("device-twice", Made + 5);
  made("device-once-new", Made + 100);
  // Written once and at Made, before the cut-off, so nothing but the restore keeps it off the
  // list.
  auto restore = Write("device-restored", "{\"n\":2}");
  Records->RestoreDocument(restore);
  ASSERT_TRUE(Records->BindDeviceSecret("device-once-old", "hash"));

  // Of the records made before this, device-twice and device-restored are left out, which leaves
  // the two expected.
  const int64_t cutOff = Made + 1;
  const auto unused = Records->UnusedRecords(cutOff);
  ASSERT_EQ(unused.size(), 2u);
  EXPECT_EQ(unused[0].Device, "device-once-older") << "oldest first";
  EXPECT_EQ(unused[0].Created, Made - 10);
  EXPECT_EQ(unused[1].Device, "device-once-old");

  EXPECT_FALSE(Records->RemoveUnusedRecord("device-twice", cutOff));
  EXPECT_FALSE(Records->RemoveUnusedRecord("device-once-new", cutOff));
  made("device-once-older", Made + 200);  // saved again after it was listed
  // A listing reserves nothing: the removal checks the record again, so a save that arrives in
  // between keeps it.
  EXPECT_FALSE(Records->RemoveUnusedRecord("device-once-older", cutOff));
  EXPECT_TRUE(Records->RemoveUnusedRecord("device-once-old", cutOff));
  EXPECT_FALSE(Records->LoadDocument("device-once-old"));
  EXPECT_FALSE(Records->DeviceSecretHash("device-once-old")) << "its secret goes with it";
  // By this later cut-off device-once-new counts as old, while device-once-older has been saved
  // twice and device-once-old is gone.
  EXPECT_TRUE(Records->UnusedRecords(Made + 1000).size() == 1u) << "only device-once-new is left to find";
  EXPECT_EQ(Records->LoadDocument("device-twice"), document);
  EXPECT_NO_THROW(Records->Ping());
}

// What another server or an operator's process writes to the same database reaches the watcher: by device
// where the database names it, as "any device" where it cannot.
TEST_P(StorageTest, ChangesMadeElsewhereReachTheWatcher) {
  testing::RecordingChanges changes;
  Records->WatchOutsideChanges(changes);
  // Watching once the call returns (SQLite) or once listening (PostgreSQL).
  if (GetParam() == Backend::Postgres) {
    // Listening starts in the background here; a change made before it would not be announced to
    // the watcher.
    ASSERT_TRUE(changes.WaitFor([](const auto& seen) { return seen.Sees > 0; }));
  }
  EXPECT_EQ(changes.Any, 0) << "nothing changed since the watch began";
  auto elsewhere = Open();
  // The four kinds of write covered are a save, a restore, and the binding and forgetting of a
  // secret.
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { elsewhere->WriteDocument(Write("device-elsewhere", "{\"n\":1}")); },
           [&] { elsewhere->RestoreDocument(Write("device-elsewhere", "{\"n\":2}")); },
           [&] { elsewhere->BindDeviceSecret("device-elsewhere", "hash"); },
           [&] { elsewhere->ForgetDeviceSecret("device-elsewhere"); },
       }) {
    // Clears what was heard, so each change has to be announced itself and cannot pass on an
    // earlier notice.
    changes.Forget();
    change();
    EXPECT_TRUE(changes.WaitFor([](const auto& seen) { return seen.Heard("device-elsewhere"); }));
  }
  EXPECT_EQ(changes.Blinds, 0);
  // Records belongs to the fixture and would outlive the local changes object it reports to, so it
  // has to be destroyed first.
  Records.reset();  // it tells `changes` until it goes
}

// The lambda names the runs Sqlite and Postgres in place of an index; GoogleTest needs these names
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
}  // namespace server
