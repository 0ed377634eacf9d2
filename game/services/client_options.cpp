/*
 * Reads the client's settings from the command line and then from environment variables, and
 * writes the help text for them. ParseClientOptions takes the flags first, noting which were
 * given, and lets a variable fill in only what no flag set. Words it does not know are kept in
 * OtherArguments for other parts of the program. The flag descriptions drive both the parsing and
 * the help, so a name or default text is changed in one place.
 */
#include "game/services/client_options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/flag_reader.h"

namespace game {

namespace {

// One flag that takes a value. The constants of this type are told apart by address, so pass them
// by pointer or reference and never as copies.
struct ValueFlag {
  const char* Name;      // without the dashes
  const char* Variable;  // the environment variable read when the flag is not given
  const char* Value;     // the value's name in the help text
  const char* Help;
};

// The web API settings go to LoadApiConfig as they are; it reads their variables itself.
constexpr std::array ApiFlags{
    ValueFlag{"server", "TIERLANDS_SERVER", "URL", "the web API's base URL, ending in \"api/\" (default http://127.0.0.1:8080/api/)"},
    ValueFlag{"api-key-file", "TIERLANDS_API_KEY_FILE", "FILE", "the file holding the web API's key (default DIR/api-key)"},
    ValueFlag{"device-id", "TIERLANDS_DEVICE_ID", "ID", "play as this device identifier (tests, several players on one machine)"},
    ValueFlag{"request-time-limit", "TIERLANDS_REQUEST_TIME_LIMIT", "SECONDS", "give up a web request after this long (default 10)"},
};
// Kept out of ApiFlags because this and Language have their own fields in ClientOptions and their
// variables are read here.
constexpr ValueFlag DataDir{"data-dir", "TIERLANDS_DATA_DIR", "DIR", "settings, credentials and logs (default $XDG_DATA_HOME/tierlands)"};
constexpr ValueFlag Language{"language", "TIERLANDS_LANGUAGE", "LANGUAGE", "English or French, kept as the player's choice"};
constexpr const char* DevModeVariable = "TIERLANDS_DEV_MODE";

// The match is exact, so "french" is refused. origin is the flag or the variable, so the message
// names where the bad value came from.
base::Result<> CheckLanguage(const std::string& language, const std::string& origin) {
  if (language == "English" || language == "French") return {};
  return base::Error::BadArgument(origin + " must be English or French, not \"" + language + "\"");
}

// Accepts lower-case words only and leaves out unchanged on an error. The comma expressions set
// out and then return success.
base::Result<> ReadSwitch(std::string_view text, bool& out) {
  if (text == "1" || text == "true" || text == "yes" || text == "on") return out = true, base::Result<>();
  if (text.empty() || text == "0" || text == "false" || text == "no" || text == "off") return out = false, base::Result<>();
  return base::Error::BadArgument(std::string(DevModeVariable) + " must be 1 or 0 (true or false), not \"" +
                                  std::string(text) + "\"");
}

// Gives the address of the constant itself, which Store and ParseClientOptions compare with
// DataDir and Language; null means the flag is not one of these.
const ValueFlag* FindValueFlag(std::string_view name) {
  for (const ValueFlag& flag : ApiFlags)
    if (name == flag.Name) return &flag;
  if (name == DataDir.Name) return &DataDir;
  if (name == Language.Name) return &Language;
  return nullptr;
}

base::Result<> Store(const ValueFlag& flag, std::string value, const std::string& origin, ClientOptions& options) {
  // An empty value is an error for a flag, while an empty environment variable counts as not set.
  if (value.empty()) return base::Error::BadArgument(origin + " needs a value");
  if (&flag == &DataDir) {
    options.DataDir = std::filesystem::path(value);
  } else if (&flag == &Language) {
    if (base::Result<> checked = CheckLanguage(value, origin); !checked) return checked;
    options.Language = std::move(value);
  } else {
    // Keyed by the name without dashes, such as "server"; a flag given twice keeps its last value.
    options.ApiFlags[flag.Name] = std::move(value);
  }
  return {};
}

}  // namespace

base::Result<ClientOptions> ParseClientOptions(const std::vector<std::string>& arguments,
                                               const EnvironmentLookup& environment) {
  ClientOptions options;
  // These record that a flag was given, which the options' values alone do not show, so that the
  // variables cannot override it.
  bool devModeGiven = false;
  bool dataDirGiven = false;
  bool languageGiven = false;
  base::FlagReader reader(arguments);
  while (reader.Next()) {
    const std::optional<std::string> name = reader.FlagName();
    if (!name) {
      options.OtherArguments.push_back(reader.Word());
      continue;
    }
    if (*name == "help") {
      options.Help = true;
      options.OtherArguments.push_back(reader.Word());  // the other parts print their own lines too
      continue;
    }
    if (*name == "dev-mode") {
      // Refuses forms such as --dev-mode=0, since the flag can only switch the mode on; switching
      // it off is left to the variable.
      if (reader.HasInlineValue()) return base::Error::BadArgument("--dev-mode takes no value");
      options.DevMode = devModeGiven = true;
      continue;
    }
    const ValueFlag* known = FindValueFlag(*name);
    if (!known) {
      // An unknown flag is passed on rather than refused, so a mistyped name is not reported here.
      options.OtherArguments.push_back(reader.Word());
      continue;
    }
    base::Result<std::string> value = reader.Value();
    if (!value) return value.Error();
    if (base::Result<> stored = Store(*known, std::move(value.Value()), "--" + *name, options); !stored) {
      return stored.Error();
    }
    dataDirGiven |= known == &DataDir;
    languageGiven |= known == &Language;
  }

  // Gives null when there is no lookup, no such variable or an empty value, so the callers below
  // have one case to test.
  const auto read = [&environment](const char* variable) -> const char* {
    const char* value = environment ? environment(variable) : nullptr;
    return value && *value ? value : nullptr;
  };
  if (!dataDirGiven)
    if (const char* value = read(DataDir.Variable)) options.DataDir = std::filesystem::path(value);
  // A variable overruled by its flag is not even checked: with --language French, a
  // TIERLANDS_LANGUAGE of "German" causes no error.
  if (!languageGiven)
    if (const char* value = read(Language.Variable)) {
      if (base::Result<> checked = CheckLanguage(value, Language.Variable); !checked) return checked.Error();
      options.Language = value;
    }
  if (!devModeGiven)
    if (const char* value = read(DevModeVariable))
      if (base::Result<> given = ReadSwitch(value, options.DevMode); !given) return given.Error();
  return options;
}

std::string ClientOptionsHelpText() {
  std::string text;
  const auto line = [&text](const std::string& flag, const std::string& variable, const std::string& help) {
    std::string head = "  " + flag;
    // Pads to column 32, with at least two spaces before the help: "  --dev-mode" has 12
    // characters and grows to 32, while a head of 35 would grow to 37.
    head.resize(std::max<size_t>(head.size() + 2, 32), ' ');
    text += head + help + " [" + variable + "]\n";
  };
  for (const ValueFlag& flag : ApiFlags)
    line(std::string("--") + flag.Name + " " + flag.Value, flag.Variable, flag.Help);
  line(std::string("--") + DataDir.Name + " " + DataDir.Value, DataDir.Variable, DataDir.Help);
  line("--dev-mode", std::string(DevModeVariable) + "=1", "a new player starts rich, past the tutorial, with every item");
  line(std::string("--") + Language.Name + " " + Language.Value, Language.Variable, Language.Help);
  return text;
}

}  // namespace game
