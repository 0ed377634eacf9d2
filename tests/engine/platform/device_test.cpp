/*
 * Tests the installation identifier, the system language, the filter for links and their hand-over
 * to xdg-open. The surroundings are replaced for each case: temporary folders for saved data,
 * environment variables for the locale, and a script placed first on PATH for the opener. That
 * script runs as a separate process, so the tests learn what it received by waiting for a file it
 * leaves behind.
 */
#include "engine/platform/device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/platform/whole_file.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/scoped_environment.h"
#include "tests/game/support/temp_folder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// A failed read turns into a text that no expected content equals, so the comparison fails and
// shows the reason.
std::string Contents(const std::filesystem::path& file) {
  base::Result<std::string> text = WholeFile::Read(file);
  return text ? text.Value() : "(unreadable: " + text.Error().Message + ")";
}

TEST(DeviceTest, TheIdentifierIsMadeOnceAndKeptAcrossRuns) {
  tierlands::testing::TempFolder first;
  tierlands::testing::TempFolder second;
  std::string identifier = Device::UniqueIdentifier(first.Path());
  EXPECT_THAT(identifier, MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(Contents(first / "device-id"), identifier + "\n");
  EXPECT_EQ(Device::UniqueIdentifier(first.Path()), identifier);

  // Another installation gets its own; coming back reads the first one from its file.
  std::string other = Device::UniqueIdentifier(second.Path());
  EXPECT_NE(other, identifier);
  // The two folders take turns within one process, so an identifier remembered without regard to
  // its folder would fail here.
  EXPECT_EQ(Device::UniqueIdentifier(first.Path()), identifier);
}

TEST(DeviceTest, AnIdentifierFileIsReadAsWrittenOrReplacedWhenMalformed) {
  testing::LogCapture log;
  const std::string kept = "0123456789abcdef0123456789abcdef";
  // A kept identifier is exactly 32 lowercase hex digits with an optional line end. The short row
  // drops one digit and leaves 31; the capitals row has the right length but the wrong case.
  const struct {
    const char* Name;
    std::string Contents;
    bool Kept;
  } cases[] = {
      {"as written", kept + "\n", true},
      {"without a line end", kept, true},
      {"too short", kept.substr(1), false},
      {"capitals", "0123456789ABCDEF0123456789ABCDEF", false},
      {"empty", "", false},
      {"a path", "../../etc/passwd", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    tierlands::testing::TempFolder data;
    data.Write("device-id", row.Contents);
    std::string identifier = Device::UniqueIdentifier(data.Path());
    EXPECT_THAT(identifier, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(identifier == kept, row.Kept);
    // A kept file must not be rewritten: what follows the 32 digits is "\n" in the first row and
    // nothing in the second, and it has to stay so. A replaced file holds the new identifier and a
    // line end.
    EXPECT_EQ(Contents(data / "device-id"), identifier + (row.Kept ? row.Contents.substr(kept.size()) : "\n"));
    // A replacement has to be logged, and a good file has to be read silently.
    EXPECT_EQ(log.Take().empty(), row.Kept);
  }
}

TEST(DeviceTest, AnIdentifierThatCannotBeSavedStillHoldsForTheRun) {
  testing::LogCapture log;
  tierlands::testing::TempFolder temp;
  std::filesystem::path blocked = temp.Write("blocked", "a file where the data folder should be");
  std::string identifier = Device::UniqueIdentifier(blocked);
  EXPECT_THAT(log.Take(), HasSubstr("will change at the next start"));
  // Nothing could be written, so the same answer a second time has to come from memory.
  EXPECT_EQ(Device::UniqueIdentifier(blocked), identifier);
}

TEST(DeviceTest, SystemLanguageFollowsThePosixOrderOfLocaleVariables) {
  // The first nine rows vary LANG alone: case, territory, encoding and modifier do not matter, but
  // the language code must match whole. The last three show the order, LC_ALL before LC_MESSAGES
  // before LANG. In the row with English in LC_ALL, the two French values below it are not used.
  const struct {
    std::optional<std::string> All, Messages, Lang;
    const char* Expected;
  } cases[] = {
      {std::nullopt, std::nullopt, "fr_FR.UTF-8", "French"},
      {std::nullopt, std::nullopt, "fr_CA", "French"},
      {std::nullopt, std::nullopt, "fr", "French"},
      {std::nullopt, std::nullopt, "FR_fr.utf8@euro", "French"},
      {std::nullopt, std::nullopt, "en_GB.UTF-8", "English"},
      {std::nullopt, std::nullopt, "de_DE.UTF-8", "Unknown"},
      {std::nullopt, std::nullopt, "C.UTF-8", "Unknown"},
      {std::nullopt, std::nullopt, "fry_NL", "Unknown"},  // Frisian is not French
      {std::nullopt, std::nullopt, std::nullopt, "Unknown"},
      {std::nullopt, "fr_BE.UTF-8", "en_US.UTF-8", "French"},
      {"en_US.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", "English"},
      {"", "fr_FR.UTF-8", "en_US.UTF-8", "French"},  // an empty variable is as good as unset
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.All.value_or("-") + " " + row.Messages.value_or("-") + " " + row.Lang.value_or("-"));
    testing::ScopedEnvironment environment;
    // All three variables are set in each row, nullopt meaning unset, so the locale of the machine
    // running the test has no say.
    environment.Set("LC_ALL", row.All);
    environment.Set("LC_MESSAGES", row.Messages);
    environment.Set("LANG", row.Lang);
    EXPECT_EQ(Device::SystemLanguage(), row.Expected);
  }
}

TEST(DeviceTest, OnlyWebAndStoreLinksAreOpened) {
  // The scheme is matched in either case but only at the very start, something has to follow it,
  // and a space or line break anywhere refuses the link. A text such as "--help" would reach the
  // opener as an option instead of a link.
  const struct {
    const char* Url;
    bool Openable;
  } cases[] = {
      {"https://example.org/help", true},
      {"http://example.org", true},
      {"HTTPS://example.org", true},
      {"market://details?id=org.example.game", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"--help", false},
      {"", false},
      {"example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nsecond line", false},
      {"xhttps://example.org", false},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(Device::IsOpenableUrl(row.Url), row.Openable) << '"' << row.Url << '"';
  }
}

// An xdg-open of our own that writes each argument it is given on a line of the file Record().
class FakeOpener {
 public:
  // The script text starts right after the opening parenthesis, because #! is recognised only as
  // the first two bytes of a file.
  FakeOpener() {
    // The record is moved into place whole, so the test never reads half of it.
    std::filesystem::path script = Bin.Write("xdg-open", R"(#!/bin/sh
folder=$(dirname "$0")
for argument in "$@"; do printf '%s\n' "$argument"; done > "$folder/record.tmp"
mv "$folder/record.tmp" "$folder/record"
)");
    ::chmod(script.c_str(), 0755);
    // The folder comes first so that this script is found before an installed xdg-open; the system
    // folders stay because the script itself calls dirname and mv.
    Environment.Set("PATH", Bin.Path().string() + ":/usr/bin:/bin");
  }
  std::filesystem::path Record() const { return Bin / "record"; }
  // What the opener was given, once it has run.
  std::string WaitForRecord() const {
    // Waits at most about ten seconds, 1000 times 10 ms. After that Contents returns its
    // "(unreadable" text, so a missing record fails the comparison instead of hanging the test.
    for (int attempt = 0; attempt < 1000 && !std::filesystem::exists(Record()); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Contents(Record());
  }
  const tierlands::testing::TempFolder& Folder() const { return Bin; }

 private:
  // Declared before Environment and so destroyed after it: the folder exists for as long as PATH
  // names it.
  tierlands::testing::TempFolder Bin;
  testing::ScopedEnvironment Environment;
};

TEST(DeviceTest, OpenUrlHandsTheLinkOverAsOneArgumentWithoutAShell) {
  FakeOpener opener;
  const std::filesystem::path marker = opener.Folder() / "pwned";
  // A shell would run the touch command and create the marker. ${IFS} stands in for the space,
  // since a link with a real space would be refused before it got to the opener; the ampersand,
  // semicolon, quotes, pipe and redirection would each break the link up.
  const std::string url = "https://example.org/a?b=1&c=$(touch${IFS}" + marker.string() + ");d='`x`'|e>f";
  ASSERT_TRUE(Device::OpenUrl(url));
  EXPECT_EQ(opener.WaitForRecord(), url + "\n");
  // Checked after the record has appeared, when the opener has already handled the link; earlier,
  // a missing marker would prove nothing.
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DeviceTest, ARefusedLinkIsLoggedAndNeverReachesTheOpener) {
  testing::LogCapture log;
  FakeOpener opener;
  EXPECT_FALSE(Device::OpenUrl("file:///etc/passwd"));
  EXPECT_THAT(log.Take(), HasSubstr("refused to open \"file:///etc/passwd\""));
  // A link that is opened afterwards is the only one the opener ever sees.
  ASSERT_TRUE(Device::OpenUrl("market://details?id=org.example.game"));
  EXPECT_EQ(opener.WaitForRecord(), "market://details?id=org.example.game\n");
}

}  // namespace
}  // namespace engine
