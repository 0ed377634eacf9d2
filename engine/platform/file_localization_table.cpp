/*
 * Loads the texts of each supported language up front, then serves lookups from memory. Load is
 * the only way to get a filled table: it reads the files, picks the starting language and attaches
 * the settings store, or returns the first error and no table. Switching language afterwards only
 * changes which map Text searches and stores the choice.
 */
#include "engine/platform/file_localization_table.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/platform/settings.h"
#include "engine/platform/whole_file.h"

namespace engine {

namespace {
using Texts = std::map<std::string, std::string, std::less<>>;

base::Result<Texts> ReadTexts(const std::filesystem::path& file) {
  base::Result<std::string> contents = WholeFile::Read(file);
  // The error kind is passed on unchanged, so callers can still tell one kind of read failure from
  // another.
  if (!contents) return base::Error{contents.Error().Kind, "translation file " + contents.Error().Message};
  rapidjson::Document document;
  document.Parse(contents.Value().data(), contents.Value().size());
  if (document.HasParseError()) {
    return base::Error::BadContent(file.string() + ": not valid JSON at offset " +
                                   std::to_string(document.GetErrorOffset()) + ": " +
                                   rapidjson::GetParseError_En(document.GetParseError()));
  }
  if (!document.IsObject()) {
    return base::Error::BadContent(file.string() + ": expected a JSON object of key -> text");
  }
  Texts texts;
  for (const auto& member : document.GetObject()) {
    std::string key(member.name.GetString(), member.name.GetStringLength());
    if (!member.value.IsString()) {
      return base::Error::BadContent(file.string() + ": \"" + key + "\": expected a text");
    }
    // When a key is repeated in the file, the last text wins.
    texts.insert_or_assign(std::move(key), std::string(member.value.GetString(), member.value.GetStringLength()));
  }
  return texts;
}
}  // namespace

const std::vector<std::string>& FileLocalizationTable::Languages() {
  // Each name serves as file name, map key and stored setting value, so renaming one affects all
  // three. The list must keep "English", the language a new table starts in.
  static const std::vector<std::string> languages = {"English", "French"};
  return languages;
}

base::Result<FileLocalizationTable> FileLocalizationTable::Load(const std::filesystem::path& folder, Settings* remember) {
  FileLocalizationTable table;
  for (const std::string& language : Languages()) {
    base::Result<Texts> texts = ReadTexts(folder / (language + ".json"));
    if (!texts) return texts.Error();
    table.TextsByLanguage.emplace(language, std::move(texts.Value()));
  }
  if (remember != nullptr) {
    std::string stored = remember->GetString(LanguageSettingKey);
    // Assigned directly instead of through SetCurrentLanguage, so loading writes nothing back to
    // the settings. A stored value that is not a loaded language, such as "German", leaves the
    // default in place.
    if (table.TextsByLanguage.contains(stored)) table.Language = stored;
  }
  table.Remember = remember;
  return table;
}

bool FileLocalizationTable::SetCurrentLanguage(std::string_view language) {
  auto found = TextsByLanguage.find(language);
  if (found == TextsByLanguage.end()) return false;
  // Only names found in the map get here, which keeps Language a valid key for Text.
  Language = found->first;
  if (Remember != nullptr) Remember->SetString(LanguageSettingKey, Language);
  return true;
}

std::optional<std::string> FileLocalizationTable::Text(std::string_view key) const {
  // Dereferenced without a check because Language is always a key of TextsByLanguage: Load fills
  // in every language, and later changes accept only loaded names.
  const Texts& texts = TextsByLanguage.find(Language)->second;
  auto found = texts.find(key);
  if (found == texts.end()) return std::nullopt;
  return found->second;
}

}  // namespace engine
