/*
 * Covers the list of recent lines, the masking of secrets and the rotation of the log file.
 * ErrorLog is used through static calls, so the tests share one log; each begins with a
 * LogCapture, which discards older lines and stops the echo to stderr.
 */
#include "engine/platform/error_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/whole_file.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/game/support/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ErrorLogTest, TakeRecentGivesTheLinesSinceTheLastCallInOrder) {
  testing::LogCapture capture;
  ErrorLog::Write("first");
  ErrorLog::Write("second");
  EXPECT_THAT(ErrorLog::TakeRecent(), ElementsAre("first", "second"));
  EXPECT_THAT(ErrorLog::TakeRecent(), ElementsAre());
}

TEST(ErrorLogTest, RegisteredSecretsAreMaskedWhereverTheyAppear) {
  testing::LogCapture capture;
  ErrorLog::TreatAsSecret("hunter2-long-secret");
  ErrorLog::TreatAsSecret("short");       // too short to mask without blanking ordinary words
  ErrorLog::TreatAsSecret("secret] zz");  // matches the mask of another secret and what follows it
  // Text that is already a mask must not be searched again. "hunter2-long-secret zz" becomes
  // "[secret] zz", which contains the registered "secret] zz"; a second pass would give
  // "[[secret]". The last row lacks one letter of the secret and so stays as it is.
  const struct {
    const char* Line;
    const char* Expected;
  } cases[] = {
      {"token hunter2-long-secret rejected", "token [secret] rejected"},
      {"hunter2-long-secrethunter2-long-secret", "[secret][secret]"},
      {"a short line", "a short line"},
      {"hunter2-long-secret zz", "[secret] zz"},
      {"a secret] zz here", "a [secret] here"},
      {"hunter2-long-secre", "hunter2-long-secre"},
  };
  for (const auto& row : cases) {
    ErrorLog::Write(row.Line);
    EXPECT_EQ(capture.Take(), std::string(row.Expected) + "\n") << row.Line;
  }
}

TEST(ErrorLogTest, TheFileRotatesOnceItGrowsPastItsLimit) {
  testing::LogCapture capture;
  tierlands::testing::TempFolder folder;
  std::filesystem::path file = folder / "tierlands.log";
  ErrorLog::OpenFile(file);
  ErrorLog::TreatAsSecret("file-only-secret-value");
  // With its line end each line takes 1024 bytes, so 1024 lines make exactly 1 MiB and the next
  // one passes the limit.
  const std::string filler(1023, 'x');
  for (int line = 0; line < 1100; ++line) ErrorLog::Write(filler);  // a little over 1 MiB
  ErrorLog::Write("after the rotation file-only-secret-value");
  // The empty path takes the log off this file before it is read and before its folder is removed.
  ErrorLog::OpenFile({});
  capture.Take();

  base::Result<std::string> older = WholeFile::Read(file.string() + ".1");
  base::Result<std::string> current = WholeFile::Read(file);
  // If the older file was read, the failure must be in the current one, so the message comes from
  // the result that failed.
  ASSERT_TRUE(older && current) << (older ? current : older).Error().Message;
  // The old file is larger than the limit because the line that crosses it is still written there.
  EXPECT_GT(older.Value().size(), 1u << 20);
  EXPECT_LT(current.Value().size(), 1u << 20);
  EXPECT_THAT(current.Value(), HasSubstr("after the rotation [secret]\n"));
  EXPECT_THAT(current.Value(), Not(HasSubstr("file-only-secret-value")));
}

}  // namespace
}  // namespace engine
