/*
 * Tests a table of texts loaded from one JSON file per language: lookup, change of language, the
 * choice kept in Settings, and errors for bad files. Most tests load the shared fixtures through
 * LoadFixtures, while the error cases write small folders of their own. Given a Settings, a table
 * reads the stored language when it loads and stores a new one when it is changed, so a second
 * load shows whether the choice was kept.
 */
#include "engine/platform/file_localization_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/settings.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/game/support/temp_folder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path Fixtures = std::filesystem::path(TIERLANDS_TEST_FIXTURES) / "engine/platform/localization";

// Without a Settings the chosen language lives only in the table, which keeps the tests that pass
// none independent of each other.
FileLocalizationTable LoadFixtures(Settings* remember = nullptr) {
  base::Result<FileLocalizationTable> table = FileLocalizationTable::Load(Fixtures, remember);
  if (!table) ADD_FAILURE() << table.Error().Message;
  return std::move(table.Value());
}

TEST(FileLocalizationTableTest, TextsOfTheCurrentLanguage) {
  FileLocalizationTable table = LoadFixtures();
  EXPECT_EQ(table.CurrentLanguage(), "English");
  // An entry with an empty text gives "", while a key that is absent gives nullopt; callers can
  // tell the two apart.
  const struct {
    const char* Language;
    const char* Key;
    std::optional<std::string> Expected;
  } cases[] = {
      {"English", "Hello", "Hello {NAME}!"},     {"English", "Empty", ""},
      {"English", "Missing", std::nullopt},      {"English", "hello", std::nullopt},  // keys are exact
      {"French", "Hello", "Bonjour {NAME} !"},   {"French", "NoActionPoint", "Vous n'avez plus de point d'action."},
      {"French", "OnlyInEnglish", std::nullopt},  // no falling back to another language
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.Language) + " " + row.Key);
    // One table is switched from row to row, so a refused change ends the test: the lookups after
    // it would run in the wrong language.
    ASSERT_TRUE(table.SetCurrentLanguage(row.Language));
    EXPECT_EQ(table.CurrentLanguage(), row.Language);
    EXPECT_EQ(table.Text(row.Key), row.Expected);
  }
}

TEST(FileLocalizationTableTest, AnUnknownLanguageIsRefusedAndTheCurrentOneStays) {
  FileLocalizationTable table = LoadFixtures();
  ASSERT_TRUE(table.SetCurrentLanguage("French"));
  // Names are compared exactly, so "french" in lower case and the language's own name for itself
  // are refused like a language that has no file.
  for (const char* unknown : {"German", "french", "", "Français"}) {
    EXPECT_FALSE(table.SetCurrentLanguage(unknown)) << unknown;
  }
  EXPECT_EQ(table.CurrentLanguage(), "French");
}

TEST(FileLocalizationTableTest, TheChosenLanguageIsRememberedInTheSettings) {
  tierlands::testing::TempFolder data;
  Settings settings = Settings::Open(data.Path());
  {
    FileLocalizationTable table = LoadFixtures(&settings);
    EXPECT_EQ(table.CurrentLanguage(), "English");
    EXPECT_FALSE(settings.Has("lang")) << "loading alone stores nothing";
    table.SetCurrentLanguage("French");
    // A refused language must not reach the settings either; the check below still finds "French".
    EXPECT_FALSE(table.SetCurrentLanguage("German"));
  }
  EXPECT_EQ(settings.GetString("lang"), "French");
  // A new table picks up the stored language while loading, with no call to SetCurrentLanguage.
  EXPECT_EQ(LoadFixtures(&settings).CurrentLanguage(), "French");

  settings.SetString("lang", "Klingon");
  EXPECT_EQ(LoadFixtures(&settings).CurrentLanguage(), "English") << "an unknown stored language is ignored";
}

TEST(FileLocalizationTableTest, ABadFileIsAnErrorNamingIt) {
  testing::LogCapture log;
  const std::string english = R"({"Hello": "Hello"})";
  // The English file is valid in each row, so the error can only come from the French one. The
  // first row shows that a missing language fails the whole load instead of leaving a table with
  // English alone.
  const struct {
    const char* Name;
    std::optional<std::string> French;  // none: no French file at all
    const char* ExpectedFragment;
  } cases[] = {
      {"missing", std::nullopt, "cannot open"},
      {"not JSON", "{\"Hello\": \"Bonjour\",}", "not valid JSON"},
      {"not an object", "[\"Bonjour\"]", "expected a JSON object"},
      {"a text that is not a string", R"({"Hello": "Bonjour", "Count": 3})", "\"Count\": expected a text"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    tierlands::testing::TempFolder folder;
    folder.Write("English.json", english);
    if (row.French) folder.Write("French.json", *row.French);
    base::Result<FileLocalizationTable> table = FileLocalizationTable::Load(folder.Path());
    ASSERT_FALSE(table);
    // The full path is expected, so the message leads straight to the file to mend.
    EXPECT_THAT(table.Error().Message, HasSubstr((folder / "French.json").string()));
    EXPECT_THAT(table.Error().Message, HasSubstr(row.ExpectedFragment));
  }
}

}  // namespace
}  // namespace engine
