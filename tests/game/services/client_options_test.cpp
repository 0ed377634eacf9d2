// The client's flags and their environment variables.
#include "game/services/client_options.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

namespace game {
namespace {

using Environment = std::map<std::string, std::string>;

// Runs the parser with a lookup over the given map instead of the process environment, so a test
// depends only on the variables it lists. An absent name gives nullptr, which keeps it distinct
// from a variable set to empty text. The pointer handed out belongs to the map's own string, which
// outlives the call.
base::Result<ClientOptions> Parse(const std::vector<std::string>& arguments,
                                  const Environment& environment = {}) {
  return ParseClientOptions(arguments, [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

// For tests that expect success. An error is recorded with its message and default options are
// returned, so the caller's own expectations still run. ADD_FAILURE is used because a fatal ASSERT
// cannot stand in a function that returns a value.
ClientOptions Parsed(const std::vector<std::string>& arguments, const Environment& environment = {}) {
  auto result = Parse(arguments, environment);
  if (!result) ADD_FAILURE() << result.Error().Message;
  return result ? result.Value() : ClientOptions{};
}

TEST(ClientOptions, NothingGivenLeavesEveryDefault) {
  const ClientOptions options = Parsed({});
  EXPECT_TRUE(options.ApiFlags.empty());
  EXPECT_FALSE(options.DataDir);
  EXPECT_FALSE(options.DevMode);
  EXPECT_FALSE(options.Language);
  EXPECT_TRUE(options.OtherArguments.empty());
}

// A value may be the next word or follow an equals sign. Either way it is stored as text under the
// flag's name without the dashes, so "2.5" is not turned into a number here.
TEST(ClientOptions, WebApiFlagsAreCollectedInBothSpellings) {
  const ClientOptions options =
      Parsed({"--server", "http://127.0.0.1:9000/api/", "--api-key-file=/tmp/key", "--device-id", "player-two",
              "--request-time-limit", "2.5"});
  EXPECT_EQ(options.ApiFlags, (std::map<std::string, std::string, std::less<>>{
                                  {"server", "http://127.0.0.1:9000/api/"},
                                  {"api-key-file", "/tmp/key"},
                                  {"device-id", "player-two"},
                                  {"request-time-limit", "2.5"}}));
}

// Only flags the parser knows are taken out, with their values: --dev-mode goes, and --language
// goes together with "French". The unknown --script leaves "play.txt" in place behind it. --help
// does both: it sets Help and stays in the list.
TEST(ClientOptions, OtherWordsStayInOrderForTheRestOfTheClient) {
  const ClientOptions options =
      Parsed({"--headless", "--dev-mode", "--script", "play.txt", "--language", "French", "--help"});
  EXPECT_EQ(options.OtherArguments, (std::vector<std::string>{"--headless", "--script", "play.txt", "--help"}));
  EXPECT_TRUE(options.DevMode);
  EXPECT_TRUE(options.Help);
  EXPECT_EQ(options.Language, "French");
}

// One row holds the flags and variables given and the options expected from them; nullopt means
// that the option must stay unset.
struct SourceCase {
  const char* Name;
  std::vector<std::string> Arguments;
  Environment Variables;
  std::optional<std::string> DataDir;
  bool DevMode;
  std::optional<std::string> Language;
};

class ClientOptionSources : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ClientOptionSources, AFlagWinsOverItsVariable) {
  const SourceCase& given = GetParam();
  const ClientOptions options = Parsed(given.Arguments, given.Variables);
  // The path is turned into an optional string first, so that an unset folder and a wrong folder
  // are both caught by one comparison.
  EXPECT_EQ(options.DataDir ? std::optional<std::string>(options.DataDir->string()) : std::nullopt, given.DataDir);
  EXPECT_EQ(options.DevMode, given.DevMode);
  EXPECT_EQ(options.Language, given.Language);
}

// In the "flags" row both sources are set and differ, which is what shows precedence: /srv/b beats
// /srv/a and English beats French. DevMode has no value to compare, so its row sets the flag
// against a variable of "0" and expects true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientOptionSources,
    ::testing::Values(
        SourceCase{"variables", {}, {{"TIERLANDS_DATA_DIR", "/srv/a"}, {"TIERLANDS_DEV_MODE", "1"}, {"TIERLANDS_LANGUAGE", "French"}},
                   "/srv/a", true, "French"},
        SourceCase{"flags", {"--data-dir", "/srv/b", "--language", "English"},
                   {{"TIERLANDS_DATA_DIR", "/srv/a"}, {"TIERLANDS_LANGUAGE", "French"}}, "/srv/b", false, "English"},
        SourceCase{"dev mode off", {}, {{"TIERLANDS_DEV_MODE", "false"}}, std::nullopt, false, std::nullopt},
        SourceCase{"flag over a variable that is off", {"--dev-mode"}, {{"TIERLANDS_DEV_MODE", "0"}}, std::nullopt,
                   true, std::nullopt},
        SourceCase{"empty variables are unset", {}, {{"TIERLANDS_DATA_DIR", ""}, {"TIERLANDS_LANGUAGE", ""}},
                   std::nullopt, false, std::nullopt}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a test name, so "dev mode off"
      // becomes "dev_mode_off". The cast is needed because std::isalnum is undefined for negative
      // char values.
      std::string name = info.param.Name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Mentions is a piece of the error message, not the whole of it, so the wording around it may
// change.
struct ErrorCase {
  std::vector<std::string> Arguments;
  Environment Variables;
  std::string Mentions;
};

class ClientOptionErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ClientOptionErrors, NameWhatWasWrong) {
  const ErrorCase& given = GetParam();
  auto result = Parse(given.Arguments, given.Variables);
  // A fatal check, because the error is read right after it and exists only when parsing failed.
  ASSERT_FALSE(result);
  EXPECT_NE(result.Error().Message.find(given.Mentions), std::string::npos) << result.Error().Message;
}

// "--data-dir=" counts as a flag without its value, while an empty variable counts as unset.
// Language names are matched with their case, so "french" is refused. A bad variable has to be
// named itself, so that the player is not sent looking for a flag that was never typed.
INSTANTIATE_TEST_SUITE_P(Cases, ClientOptionErrors,
                         ::testing::Values(ErrorCase{{"--server"}, {}, "--server needs a value"},
                                           ErrorCase{{"--data-dir="}, {}, "--data-dir needs a value"},
                                           ErrorCase{{"--language", "German"}, {}, "English or French"},
                                           ErrorCase{{"--language", "french"}, {}, "English or French"},
                                           ErrorCase{{}, {{"TIERLANDS_LANGUAGE", "Klingon"}}, "TIERLANDS_LANGUAGE"},
                                           ErrorCase{{"--dev-mode=yes"}, {}, "--dev-mode takes no value"},
                                           ErrorCase{{}, {{"TIERLANDS_DEV_MODE", "maybe"}}, "TIERLANDS_DEV_MODE"}));

// Each word is searched for separately, so the order and layout of the help are free. A new flag
// or variable is covered only once it is added to this list.
TEST(ClientOptions, HelpNamesEveryFlagAndVariable) {
  const std::string help = ClientOptionsHelpText();
  for (const char* word : {"--server URL", "--api-key-file FILE", "--device-id ID", "--request-time-limit",
                           "--data-dir DIR", "--dev-mode", "--language LANGUAGE", "TIERLANDS_SERVER",
                           "TIERLANDS_API_KEY_FILE", "TIERLANDS_DEVICE_ID", "TIERLANDS_DATA_DIR", "TIERLANDS_DEV_MODE",
                           "TIERLANDS_LANGUAGE"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace game
