// The localization table read from the translation files: <folder>/English.json and <folder>/French.json,
// each a flat JSON object of key -> text. English is the current language until another is chosen. When
// given a settings store, the table starts in the language stored under "lang" (when it is one it knows)
// and stores every language it is switched to there, so the player's choice survives a restart.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/result.h"
#include "engine/platform/localization_table.h"

namespace engine {

class Settings;

class FileLocalizationTable final : public LocalizationTable {
 public:
  static constexpr const char* LanguageSettingKey = "lang";
  static const std::vector<std::string>& Languages();  // "English", "French": one file each

  // Reads every language's file; fails with a message naming the file (and key) when one is missing,
  // is not JSON, is not an object, or holds a text that is not a string. `remember` may be null; it must
  // outlive the table.
  static base::Result<FileLocalizationTable> Load(const std::filesystem::path& folder, Settings* remember = nullptr);

  const std::string& CurrentLanguage() const override { return Language; }
  bool SetCurrentLanguage(std::string_view language) override;
  std::optional<std::string> Text(std::string_view key) const override;

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;
  FileLocalizationTable() = default;

  std::map<std::string, Texts, std::less<>> TextsByLanguage;
  std::string Language = "English";
  Settings* Remember = nullptr;
};

}  // namespace engine
