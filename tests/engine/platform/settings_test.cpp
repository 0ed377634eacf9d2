/*
 * Checks the settings store, a JSON file of text and whole-number values, and the rules that
 * choose and create the data folder. Most store tests change values through one Settings object
 * and open a second one on the same folder, which proves that each change had already reached the
 * file. Others start from a damaged or odd file and look at both the values and the captured log.
 * The current store, the data folder in use and the environment are shared by the process, so the
 * tests that depend on them set them first.
 */
#include "engine/platform/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/data_directory.h"
#include "engine/platform/whole_file.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/scoped_environment.h"
#include "tests/game/support/temp_folder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class SettingsTest : public ::testing::Test {
 protected:
  tierlands::testing::TempFolder Data;
  testing::LogCapture Log;
};

TEST_F(SettingsTest, ValuesSurviveReopeningAndKeepTheirKind) {
  {
    // The inner block ends this object's life before the file is opened again, so the values below
    // can only come from disk.
    Settings settings = Settings::Open(Data.Path());
    EXPECT_TRUE(settings.SetString("lang", "French"));
    EXPECT_TRUE(settings.SetInt("CraftDropdownValue", 10));
    // The smallest 32-bit int is written as a subtraction because 2147483648 does not fit in an
    // int as a literal.
    EXPECT_TRUE(settings.SetInt("Negative", -2147483647 - 1));
    // Quotes, a line break and a non-ASCII letter must all survive the JSON escaping and reading
    // back.
    EXPECT_TRUE(settings.SetString("Name", "Léa \"the\" miner\n"));
  }
  Settings reopened = Settings::Open(Data.Path());
  EXPECT_EQ(reopened.GetString("lang"), "French");
  EXPECT_EQ(reopened.GetInt("CraftDropdownValue"), 10);
  EXPECT_EQ(reopened.GetInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(reopened.GetString("Name"), "Léa \"the\" miner\n");
  // A value read as the other kind gives the caller's default, as a preferences store does.
  EXPECT_EQ(reopened.GetInt("lang", 7), 7);
  EXPECT_EQ(reopened.GetString("CraftDropdownValue", "none"), "none");
  EXPECT_EQ(Log.Take(), "");
}

TEST_F(SettingsTest, SettingAKeyReplacesAValueOfEitherKind) {
  Settings settings = Settings::Open(Data.Path());
  settings.SetString("ChestDropdown", "Weapon");
  // A key holds one value of one kind: storing the number removes the text, so GetString falls
  // back to its default.
  settings.SetInt("ChestDropdown", 8);
  EXPECT_EQ(settings.GetInt("ChestDropdown"), 8);
  EXPECT_EQ(settings.GetString("ChestDropdown", "gone"), "gone");
}

TEST_F(SettingsTest, HasAndDelete) {
  Settings settings = Settings::Open(Data.Path());
  EXPECT_FALSE(settings.Has("lang"));
  EXPECT_EQ(settings.GetString("lang", "English"), "English");
  settings.SetString("lang", "");
  EXPECT_TRUE(settings.Has("lang")) << "an empty text is still a stored value";
  EXPECT_TRUE(settings.Delete("lang"));
  EXPECT_FALSE(settings.Has("lang"));
  EXPECT_TRUE(settings.Delete("lang")) << "deleting a missing key is not a failure";
  // A fresh store reads the file, which shows that the deletion was saved and not just applied in
  // memory.
  EXPECT_FALSE(Settings::Open(Data.Path()).Has("lang"));
}

TEST_F(SettingsTest, OpeningAMissingFolderCreatesNothingUntilTheFirstChange) {
  // None of the three nested folders exists, so the first save has to create the whole chain.
  std::filesystem::path folder = Data / "not/yet/there";
  Settings settings = Settings::Open(folder);
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(settings.SetInt("CraftDropdownValue", 3));
  EXPECT_EQ(Settings::Open(folder).GetInt("CraftDropdownValue"), 3);
}

TEST_F(SettingsTest, SavingLeavesNoTemporaryFileBehind) {
  Settings settings = Settings::Open(Data.Path());
  // Five saves in a row must leave just the final file; a leftover from any of them would add a
  // name to the list.
  for (int value = 0; value < 5; ++value) settings.SetInt("CraftDropdownValue", value);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Data.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(names, ::testing::ElementsAre("settings.json"));
}

TEST_F(SettingsTest, ACorruptFileGivesDefaultsALogLineAndIsKeptAside) {
  const struct {
    const char* Name;
    const char* Contents;
  } cases[] = {
      {"empty", ""},
      {"truncated", "{\"lang\": \"Fren"},
      {"not an object", "[\"lang\", \"French\"]"},
      {"binary", "\x89PNG\r\n\x1a\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    // Each row gets its own folder, so a ".bad" file kept for one row cannot satisfy the check for
    // the next.
    tierlands::testing::TempFolder data;
    std::filesystem::path file = data.Write("settings.json", row.Contents);
    Settings settings = Settings::Open(data.Path());
    EXPECT_FALSE(settings.Has("lang"));
    // Taking the log also empties it, which lets the last check of the row demand that the
    // repaired store logs nothing more.
    std::string log = Log.Take();
    EXPECT_THAT(log, HasSubstr(file.string()));
    EXPECT_THAT(log, HasSubstr("defaults"));
    // The suffix goes after the full name, giving settings.json.bad, and the contents must be kept
    // byte for byte.
    base::Result<std::string> kept = WholeFile::Read(file.string() + ".bad");
    ASSERT_TRUE(kept) << kept.Error().Message;
    EXPECT_EQ(kept.Value(), std::string(row.Contents));
    // The store is usable, and the next save writes a sound file.
    EXPECT_TRUE(settings.SetString("lang", "English"));
    EXPECT_EQ(Settings::Open(data.Path()).GetString("lang"), "English");
    EXPECT_EQ(Log.Take(), "");
  }
}

TEST_F(SettingsTest, ValuesOfOtherKindsAreSkippedAndTheRestKept) {
  // Huge is 2 to the power 32, beyond the range of an int, so it is skipped like the fraction, the
  // boolean and the object instead of being cut down to fit.
  Data.Write("settings.json",
             R"({"lang": "French", "Volume": 0.5, "Muted": true, "Nested": {"a": 1}, "Huge": 4294967296,
                 "CraftDropdownValue": 10})");
  Settings settings = Settings::Open(Data.Path());
  EXPECT_EQ(settings.GetString("lang"), "French");
  EXPECT_EQ(settings.GetInt("CraftDropdownValue"), 10);
  for (const char* skipped : {"Volume", "Muted", "Nested", "Huge"}) {
    EXPECT_FALSE(settings.Has(skipped)) << skipped;
  }
  std::string log = Log.Take();
  EXPECT_THAT(log, HasSubstr("\"Volume\""));
  EXPECT_THAT(log, HasSubstr("\"Huge\""));
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndTheValueStillHoldsForThisRun) {
  // A plain file where the data folder should be: nothing can be saved under it.
  std::filesystem::path blocked = Data.Write("blocked", "not a folder");
  Settings settings = Settings::Open(blocked);
  // The result reports only whether the save worked. The value is set in memory either way, so a
  // false here does not mean the old value is still in force.
  EXPECT_FALSE(settings.SetString("lang", "French"));
  EXPECT_EQ(settings.GetString("lang"), "French");
  EXPECT_THAT(Log.Take(), HasSubstr("Settings: not saved: " + blocked.string()));
}

TEST_F(SettingsTest, CurrentOpensTheStoreOfTheDataFolderInUse) {
  DataDirectory::Use(Data.Path());
  // MakeCurrent replaces the one store that Current() returns everywhere in the process.
  Settings::MakeCurrent(Settings::Open(Data.Path()));
  Settings::Current().SetString("lang", "French");
  EXPECT_EQ(Settings::Current().File(), Data / "settings.json");
  EXPECT_EQ(Settings::Open(Data.Path()).GetString("lang"), "French");
}

TEST(DataDirectoryTest, FollowsTheXdgRules) {
  const struct {
    std::optional<std::string> XdgDataHome;
    std::string Expected;
  } cases[] = {
      {"/srv/play", "/srv/play/tierlands"},
      {"relative/path", "/home/player/.local/share/tierlands"},  // relative values are to be ignored
      {"", "/home/player/.local/share/tierlands"},
      {std::nullopt, "/home/player/.local/share/tierlands"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.XdgDataHome.value_or("(unset)"));
    // Created inside the loop, so each row's variables are put back before the next row starts.
    testing::ScopedEnvironment environment;
    environment.Set("HOME", "/home/player");
    // An empty optional removes the variable, whereas "" sets it to an empty text; both must lead
    // to the fallback under HOME.
    environment.Set("XDG_DATA_HOME", row.XdgDataHome);
    EXPECT_EQ(DataDirectory::FromEnvironment(), row.Expected);
  }
}

TEST(DataDirectoryTest, SettingsLandInAPrivateFolderUnderXdgDataHome) {
  tierlands::testing::TempFolder home;
  testing::ScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", home.Path().string());
  Settings settings = Settings::Open(DataDirectory::FromEnvironment());
  ASSERT_TRUE(settings.SetString("lang", "French"));
  EXPECT_EQ(settings.File(), home / "tierlands/settings.json");
  EXPECT_TRUE(std::filesystem::is_regular_file(home / "tierlands/settings.json"));
  struct stat status {};
  ASSERT_EQ(::stat((home / "tierlands").c_str(), &status), 0);
  // The mask keeps only the permission bits, as st_mode also holds the file type. 0700 means full
  // access for the owner and none for anyone else.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(DataDirectoryTest, EnsureMakesPrivateFoldersAndRefusesAFileInTheWay) {
  tierlands::testing::TempFolder temp;
  // Neither a nor a/b exists yet, so Ensure has to create the parent too.
  const base::Result<> made = DataDirectory::Ensure(temp / "a/b");
  ASSERT_TRUE(made) << made.Error().Message;
  struct stat status {};
  ASSERT_EQ(::stat((temp / "a/b").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_TRUE(DataDirectory::Ensure(temp / "a/b")) << "an existing folder is fine";

  // A plain file at the path cannot serve as a folder, and the error must name the path so that
  // the log tells which one is blocked.
  temp.Write("file", "x");
  const base::Result<> refused = DataDirectory::Ensure(temp / "file");
  ASSERT_FALSE(refused);
  EXPECT_THAT(refused.Error().Message, HasSubstr((temp / "file").string()));
}

}  // namespace
}  // namespace engine
