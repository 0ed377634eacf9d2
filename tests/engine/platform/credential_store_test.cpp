/*
 * Checks the file-backed secret store by its effects on disk and in the log, and which store
 * CredentialStore::Open picks when no secret service answers. Tests write through one store and
 * read through another on the same folder, so the file is what links them. Log.Take() empties the
 * captured lines, so a log check sees just what was written since the previous Take.
 */
#include "engine/platform/credential_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/error_log.h"
#include "engine/platform/file_credential_store.h"
#include "engine/platform/whole_file.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/private_session_bus.h"
#include "tests/engine/platform/scoped_environment.h"
#include "tests/game/support/temp_folder.h"
#include "tests/game/support/service_skip.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The log checks search for the middle part alone, so a line that leaks only a piece of the token
// is caught as well.
constexpr const char* Token = "eyJhbGciOiJSUzI1NiJ9.token-for-tests.c2lnbmF0dXJl";

// The mask keeps the permission, set-id and sticky bits and drops the file type, so a result can
// be compared with 0600 exactly. If stat fails, the zeroed status gives 0 and the failed
// expectation names the file.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

class FileCredentialStoreTest : public ::testing::Test {
 protected:
  tierlands::testing::TempFolder Data;
  // The error log is shared by the whole process; starting a capture drops the lines that earlier
  // tests left in it.
  testing::LogCapture Log;
};

TEST_F(FileCredentialStoreTest, SecretsSurviveReopeningAndCanBeDeleted) {
  {
    FileCredentialStore store(Data.Path());
    EXPECT_EQ(store.Get("IdToken"), std::nullopt);
    EXPECT_TRUE(store.Set("IdToken", Token));
    EXPECT_TRUE(store.Set("Other", "second secret"));
    EXPECT_EQ(store.Get("IdToken"), Token);
  }
  // The first store is gone by now, so the token can only come from the file.
  FileCredentialStore reopened(Data.Path());
  EXPECT_EQ(reopened.Get("IdToken"), Token);
  EXPECT_TRUE(reopened.Delete("IdToken"));
  EXPECT_TRUE(reopened.Delete("IdToken")) << "nothing left to delete is not a failure";
  // The store that deleted the entry is still alive here, so the deletion has to be on disk
  // already and cannot wait for its destructor.
  FileCredentialStore afterDelete(Data.Path());
  EXPECT_EQ(afterDelete.Get("IdToken"), std::nullopt);
  EXPECT_EQ(afterDelete.Get("Other"), "second secret");
}

TEST_F(FileCredentialStoreTest, TheFileIsOwnerOnlyEvenUnderAPermissiveUmask) {
  // A umask of 0 takes no bits away, so the 0600 below has to be asked for by the store itself.
  // The umask belongs to the process, which is why the result is kept in a variable and asserted
  // only after the old value is back: a failed ASSERT would leave the test early.
  mode_t previous = ::umask(0);
  FileCredentialStore store(Data.Path());
  bool stored = store.Set("IdToken", Token);
  ::umask(previous);
  ASSERT_TRUE(stored);
  EXPECT_EQ(ModeOf(store.File()), 0600u);
}

TEST_F(FileCredentialStoreTest, AFileFoundReadableByOthersIsNarrowed) {
  std::filesystem::path file = Data.Write("credentials.json", std::string("{\"IdToken\":\"") + Token + "\"}");
  ::chmod(file.c_str(), 0644);
  FileCredentialStore store(Data.Path());
  // The mode is checked before any Get or Set, so opening the store alone must take 0644 down to
  // 0600.
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(store.Get("IdToken"), Token);
  EXPECT_THAT(Log.Take(), HasSubstr("narrowed to owner-only"));
}

TEST_F(FileCredentialStoreTest, NoSecretReachesTheLog) {
  // Each row puts the token in a file that cannot be accepted: the text is cut off, the top level
  // is an array, or one value is a number. In the last row IdToken itself is well formed, yet Get
  // finds nothing, because one bad entry rejects the whole file.
  const struct {
    const char* Name;
    std::string Contents;
  } corrupt[] = {
      {"truncated", std::string("{\"IdToken\":\"") + Token},
      {"not an object", std::string("[\"") + Token + "\"]"},
      {"a number among texts", std::string("{\"IdToken\":\"") + Token + "\",\"Pin\":1234}"},
  };
  for (const auto& row : corrupt) {
    SCOPED_TRACE(row.Name);
    tierlands::testing::TempFolder data;
    std::filesystem::path file = data.Write("credentials.json", row.Contents);
    ::chmod(file.c_str(), 0600);
    FileCredentialStore store(data.Path());
    EXPECT_EQ(store.Get("IdToken"), std::nullopt);
    std::string log = Log.Take();
    // The message has to name the file so that it can be found, without quoting what is in it.
    EXPECT_THAT(log, HasSubstr(file.string()));
    EXPECT_THAT(log, Not(HasSubstr("token-for-tests")));
    EXPECT_EQ(ModeOf(file.string() + ".bad"), 0600u) << "the set-aside copy holds secrets too";
  }

  // A secret that cannot be saved: the failure is logged, the value is not.
  std::filesystem::path blocked = Data.Write("blocked", "a file where the data folder should be");
  FileCredentialStore store(blocked);
  EXPECT_FALSE(store.Set("IdToken", Token));
  std::string log = Log.Take();
  EXPECT_THAT(log, HasSubstr("Credentials: not saved"));
  EXPECT_THAT(log, Not(HasSubstr("token-for-tests")));

  // And a careless line elsewhere in the game that quotes it is masked.
  ErrorLog::Write(std::string("posting the record {\"IdToken\":\"") + Token + "\"} failed");
  // Only the value is replaced; the key stays, so the line still tells which field was involved.
  EXPECT_EQ(Log.Take(), "posting the record {\"IdToken\":\"[secret]\"} failed\n");
}

TEST(CredentialStoreTest, WithoutASecretServiceTheFileStoreIsUsed) {
  tierlands::testing::TempFolder data;
  {
    SCOPED_TRACE("no session bus at all");
    testing::ScopedEnvironment environment;
    environment.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    // With the address unset, a D-Bus client may still look for a socket in this folder, so it is
    // pointed at one that has none.
    environment.Set("XDG_RUNTIME_DIR", data.Path().string());
    EXPECT_EQ(CredentialStore::Open(data.Path())->Kind(), "file");
  }
  {
    SCOPED_TRACE("a session bus on which nothing answers for secrets");
    testing::PrivateSessionBus bus(data.Path());
    if (!bus.Ready) TIERLANDS_SKIP_WITHOUT_SERVICE("dbus-daemon could not be started here");
    testing::ScopedEnvironment environment;
    environment.Set("DBUS_SESSION_BUS_ADDRESS", bus.Address);
    std::unique_ptr<CredentialStore> store = CredentialStore::Open(data.Path());
    // Reaching a bus is not enough to choose the secret service; something on it has to answer.
    EXPECT_EQ(store->Kind(), "file");
    EXPECT_TRUE(store->Set("IdToken", Token));
    EXPECT_EQ(ModeOf(data / "credentials.json"), 0600u);
  }
}

TEST(CredentialStoreTest, CurrentIsTheStoreGivenToMakeCurrent) {
  tierlands::testing::TempFolder data;
  auto store = std::make_unique<FileCredentialStore>(data.Path());
  // The address is taken before the move, which leaves the unique_ptr null.
  CredentialStore* given = store.get();
  CredentialStore::MakeCurrent(std::move(store));
  EXPECT_EQ(&CredentialStore::Current(), given);
  CredentialStore::Current().Set("IdToken", Token);
  EXPECT_EQ(FileCredentialStore(data.Path()).Get("IdToken"), Token);
  // The current store is process-wide and would outlive the temporary folder it writes to, so it
  // is given up before the test ends.
  CredentialStore::MakeCurrent(nullptr);
}

}  // namespace
}  // namespace engine
