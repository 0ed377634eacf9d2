// The player's stored settings: a small key/value store of texts and whole numbers ("lang" = "French",
// "CraftDropdownValue" = 10) kept in settings.json in the data folder. Every change is written at once, and
// atomically, so a crash never leaves a half-written file. A missing file is an empty store; a file that
// cannot be read or parsed gives an empty store too, is kept aside as settings.json.bad for inspection, and
// is reported in the error log: the game starts with its defaults instead of failing. Main thread only.
// Secrets do not belong here: they go to CredentialStore.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
 public:
  // The store of dataFolder/settings.json; the folder is created on the first change.
  static Settings Open(const std::filesystem::path& dataFolder);
  // The process-wide store the game and the headless runner use: opened on first use in
  // DataDirectory::Current(), or the one given to MakeCurrent.
  static Settings& Current();
  static void MakeCurrent(Settings settings);

  bool Has(std::string_view key) const;
  // The text stored under key; defaultValue when there is none or it is a number.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // The number stored under key; defaultValue when there is none or it is a text.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;

  // Each change replaces any value of either kind under key and saves the store. The value is kept in
  // memory either way; false (with an error-log line) when it could not be saved to disk.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int32_t value);
  bool Delete(std::string_view key);

  const std::filesystem::path& File() const { return Path; }

 private:
  using Value = std::variant<std::string, int32_t>;
  explicit Settings(std::filesystem::path file) : Path(std::move(file)) {}
  void Load();
  bool Save() const;

  std::filesystem::path Path;
  std::map<std::string, Value, std::less<>> Values;
};

}  // namespace engine
