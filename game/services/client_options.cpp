#include "game/services/client_options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

struct ValueFlag {
  const char* Name;      // without the dashes
  const char* Variable;  // the environment variable read when the flag is not given
  const char* Value;     // the value's name in the help text
  const char* Help;
};

// The web API settings go to LoadApiConfig as they are; it reads their variables itself.
constexpr std::array kApiFlags{
    ValueFlag{"server", "TIERLANDS_SERVER", "URL", "the web API's base URL, ending in \"api/\" (default http://127.0.0.1:8080/api/)"},
    ValueFlag{"api-key-file", "TIERLANDS_API_KEY_FILE", "FILE", "the file holding the web API's key (default DIR/api-key)"},
    ValueFlag{"device-id", "TIERLANDS_DEVICE_ID", "ID", "play as this device identifier (tests, several players on one machine)"},
    ValueFlag{"request-time-limit", "TIERLANDS_REQUEST_TIME_LIMIT", "SECONDS", "give up a web request after this long (default 10)"},
};
constexpr ValueFlag kDataDir{"data-dir", "TIERLANDS_DATA_DIR", "DIR", "settings, credentials and logs (default $XDG_DATA_HOME/tierlands)"};
constexpr ValueFlag kLanguage{"language", "TIERLANDS_LANGUAGE", "LANGUAGE", "English or French, kept as the player's choice"};
constexpr const char* kDevModeVariable = "TIERLANDS_DEV_MODE";

std::optional<std::string> CheckLanguage(const std::string& language, const std::string& origin) {
  if (language == "English" || language == "French") return std::nullopt;
  return origin + " must be English or French, not \"" + language + "\"";
}

std::optional<std::string> ReadSwitch(std::string_view text, bool& out) {
  if (text == "1" || text == "true" || text == "yes" || text == "on") return out = true, std::nullopt;
  if (text.empty() || text == "0" || text == "false" || text == "no" || text == "off") return out = false, std::nullopt;
  return std::string(kDevModeVariable) + " must be 1 or 0 (true or false), not \"" + std::string(text) + "\"";
}

// Splits "--name=value" and "--name"; none for a word that is not a long flag.
std::optional<std::pair<std::string, std::optional<std::string>>> LongFlag(const std::string& word) {
  if (!word.starts_with("--") || word.size() == 2) return std::nullopt;
  const size_t equals = word.find('=');
  if (equals == std::string::npos) return std::pair{word.substr(2), std::optional<std::string>()};
  return std::pair{word.substr(2, equals - 2), std::optional<std::string>(word.substr(equals + 1))};
}

const ValueFlag* FindValueFlag(std::string_view name) {
  for (const ValueFlag& flag : kApiFlags)
    if (name == flag.Name) return &flag;
  if (name == kDataDir.Name) return &kDataDir;
  if (name == kLanguage.Name) return &kLanguage;
  return nullptr;
}

std::optional<std::string> Store(const ValueFlag& flag, std::string value, const std::string& origin,
                                 ClientOptions& options) {
  if (value.empty()) return origin + " needs a value";
  if (&flag == &kDataDir) {
    options.DataDir = std::filesystem::path(value);
  } else if (&flag == &kLanguage) {
    if (auto error = CheckLanguage(value, origin)) return error;
    options.Language = std::move(value);
  } else {
    options.ApiFlags[flag.Name] = std::move(value);
  }
  return std::nullopt;
}

}  // namespace

std::variant<ClientOptions, std::string> ParseClientOptions(const std::vector<std::string>& arguments,
                                                            const EnvironmentLookup& environment) {
  ClientOptions options;
  bool devModeGiven = false;
  bool dataDirGiven = false;
  bool languageGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    const auto flag = LongFlag(word);
    if (!flag) {
      options.OtherArguments.push_back(word);
      continue;
    }
    const auto& [name, inlineValue] = *flag;
    if (name == "help") {
      options.Help = true;
      options.OtherArguments.push_back(word);  // the other parts print their own lines too
      continue;
    }
    if (name == "dev-mode") {
      if (inlineValue) return std::string("--dev-mode takes no value");
      options.DevMode = devModeGiven = true;
      continue;
    }
    const ValueFlag* known = FindValueFlag(name);
    if (!known) {
      options.OtherArguments.push_back(word);
      continue;
    }
    const std::string origin = "--" + name;
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return origin + " needs a value";
    }
    if (auto error = Store(*known, std::move(value), origin, options)) return *error;
    dataDirGiven |= known == &kDataDir;
    languageGiven |= known == &kLanguage;
  }

  const auto read = [&environment](const char* variable) -> const char* {
    const char* value = environment ? environment(variable) : nullptr;
    return value && *value ? value : nullptr;
  };
  if (!dataDirGiven)
    if (const char* value = read(kDataDir.Variable)) options.DataDir = std::filesystem::path(value);
  if (!languageGiven)
    if (const char* value = read(kLanguage.Variable)) {
      if (auto error = CheckLanguage(value, kLanguage.Variable)) return *error;
      options.Language = value;
    }
  if (!devModeGiven)
    if (const char* value = read(kDevModeVariable))
      if (auto error = ReadSwitch(value, options.DevMode)) return *error;
  return options;
}

std::string ClientOptionsHelpText() {
  std::string text;
  const auto line = [&text](const std::string& flag, const std::string& variable, const std::string& help) {
    std::string head = "  " + flag;
    head.resize(std::max<size_t>(head.size() + 2, 32), ' ');
    text += head + help + " [" + variable + "]\n";
  };
  for (const ValueFlag& flag : kApiFlags)
    line(std::string("--") + flag.Name + " " + flag.Value, flag.Variable, flag.Help);
  line(std::string("--") + kDataDir.Name + " " + kDataDir.Value, kDataDir.Variable, kDataDir.Help);
  line("--dev-mode", std::string(kDevModeVariable) + "=1", "a new player starts rich, past the tutorial, with every item");
  line(std::string("--") + kLanguage.Name + " " + kLanguage.Value, kLanguage.Variable, kLanguage.Help);
  return text;
}

}  // namespace game
