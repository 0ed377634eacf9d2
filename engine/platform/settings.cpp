/*
 * Keeps a map of texts and 32-bit numbers in step with a JSON file. Opening a store reads the file
 * into the map once; lookups are then answered from memory, while a change edits the map first and
 * rewrites the entire file after it. The process-wide store sits in a function-local optional,
 * filled by the first call to Current or by MakeCurrent.
 */
#include "engine/platform/settings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <limits>
#include <optional>

#include "engine/platform/data_directory.h"
#include "engine/platform/error_log.h"
#include "engine/platform/whole_file.h"

namespace engine {

namespace {
constexpr const char* FileName = "settings.json";

std::optional<Settings>& CurrentSettings() {
  static std::optional<Settings> settings;
  return settings;
}

// A number must be written without a fraction and fit 32 bits: 10 passes, while 10.0 is parsed as
// a double and 2147483648 is one past the limit, so both are refused.
bool FitsInt32(const rapidjson::Value& value) {
  return value.IsInt() || (value.IsInt64() && value.GetInt64() >= std::numeric_limits<int32_t>::min() &&
                           value.GetInt64() <= std::numeric_limits<int32_t>::max());
}
}  // namespace

Settings Settings::Open(const std::filesystem::path& dataFolder) {
  Settings settings(dataFolder / FileName);
  settings.Load();
  return settings;
}

Settings& Settings::Current() {
  if (!CurrentSettings()) CurrentSettings() = Open(DataDirectory::Current());
  return *CurrentSettings();
}

// When a store is already open it is assigned in place, so references handed out by Current stay
// valid and see the new store's values.
void Settings::MakeCurrent(Settings settings) { CurrentSettings() = std::move(settings); }

void Settings::Load() {
  std::error_code missing;
  if (!std::filesystem::exists(Path, missing)) return;
  base::Result<std::string> text = WholeFile::Read(Path);
  std::string error = text ? "" : text.Error().Message;
  rapidjson::Document document;
  if (text) {
    document.Parse(text.Value().data(), text.Value().size());
    if (document.HasParseError()) {
      error = Path.string() + ": not valid JSON at offset " + std::to_string(document.GetErrorOffset()) + ": " +
              rapidjson::GetParseError_En(document.GetParseError());
    } else if (!document.IsObject()) {
      error = Path.string() + ": expected a JSON object of settings";
    }
  }
  // Read and parse failures meet here. Moving the file away keeps the next Save from overwriting
  // what the player had.
  if (!error.empty()) {
    std::filesystem::path aside = Path.string() + ".bad";
    std::error_code ignored;
    std::filesystem::rename(Path, aside, ignored);
    ErrorLog::Write("Settings: " + error + "; starting from defaults (the file was kept as " + aside.string() + ")");
    return;
  }
  // Entries are judged one by one, so an unusable value costs only itself. If a key appears twice,
  // the later usable value wins.
  for (const auto& member : document.GetObject()) {
    std::string key(member.name.GetString(), member.name.GetStringLength());
    if (member.value.IsString()) {
      Values[key] = std::string(member.value.GetString(), member.value.GetStringLength());
    } else if (FitsInt32(member.value)) {
      Values[key] = static_cast<int32_t>(member.value.GetInt64());
    } else {
      ErrorLog::Write("Settings: " + Path.string() + ": \"" + key + "\" is neither a text nor a whole number; ignored");
    }
  }
}

bool Settings::Save() const {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  for (const auto& [key, value] : Values) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    if (const auto* text = std::get_if<std::string>(&value)) {
      writer.String(text->data(), static_cast<rapidjson::SizeType>(text->size()));
    } else {
      writer.Int(std::get<int32_t>(value));
    }
  }
  writer.EndObject();
  // The folder may not exist before the first change. The write is tried only once the folder is
  // there, so saved holds the error of whichever step failed first.
  base::Result<> saved = DataDirectory::Ensure(Path.parent_path());
  if (saved) saved = WholeFile::WriteAtomically(Path, std::string_view(buffer.GetString(), buffer.GetSize()), 0644);
  if (!saved) {
    ErrorLog::Write("Settings: not saved: " + saved.Error().Message);
    return false;
  }
  return true;
}

// True for either kind of value, so a key can be present here while GetString or GetInt still
// returns its default.
bool Settings::Has(std::string_view key) const { return Values.find(key) != Values.end(); }

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  auto found = Values.find(key);
  if (found != Values.end()) {
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  }
  return std::string(defaultValue);
}

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue) const {
  auto found = Values.find(key);
  if (found != Values.end()) {
    if (const auto* number = std::get_if<int32_t>(&found->second)) return *number;
  }
  return defaultValue;
}

bool Settings::SetString(std::string_view key, std::string_view value) {
  Values.insert_or_assign(std::string(key), std::string(value));
  return Save();
}

bool Settings::SetInt(std::string_view key, int32_t value) {
  Values.insert_or_assign(std::string(key), value);
  return Save();
}

bool Settings::Delete(std::string_view key) {
  auto found = Values.find(key);
  // Removing an absent key counts as success and skips the disk write.
  if (found == Values.end()) return true;
  Values.erase(found);
  return Save();
}

}  // namespace engine
