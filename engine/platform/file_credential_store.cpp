/*
 * Keeps the secrets in a map in memory and mirrors the whole map to a JSON file. The constructor
 * loads the file once; after that Get answers from memory, while Set and Delete change the map
 * first and then rewrite the file through Save. Secrets are registered with ErrorLog on their way
 * into the map, so that later log lines mask them.
 */
#include "engine/platform/file_credential_store.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>

#include "engine/platform/data_directory.h"
#include "engine/platform/error_log.h"
#include "engine/platform/whole_file.h"

namespace engine {

namespace {
constexpr mode_t PrivateMode = 0600;

// The rename keeps the file's mode, which is why Load narrows the permissions before it parses. An
// earlier ".bad" file is replaced.
void SetAsideCorrupt(const std::filesystem::path& file, const std::string& why) {
  std::filesystem::path aside = file.string() + ".bad";
  std::error_code ignored;
  std::filesystem::rename(file, aside, ignored);
  // The reason names the file and the kind of fault only: the contents are secrets.
  ErrorLog::Write("Credentials: " + file.string() + ": " + why + "; no stored secret is available (the file was " +
                  "kept as " + aside.string() + ")");
}
}  // namespace

FileCredentialStore::FileCredentialStore(const std::filesystem::path& dataFolder)
    : Path(dataFolder / "credentials.json") {
  Load();
}

void FileCredentialStore::Load() {
  struct stat status {};
  if (::stat(Path.c_str(), &status) != 0) return;  // no file yet: no secrets
  // 077 covers the group and other bits: 0644 & 077 is 044, so the mode is narrowed, while 0600
  // gives 0 and is left alone.
  if ((status.st_mode & 077) != 0) {
    ::chmod(Path.c_str(), PrivateMode);
    ErrorLog::Write("Credentials: " + Path.string() + " was readable by others; narrowed to owner-only");
  }
  base::Result<std::string> text = WholeFile::Read(Path);
  if (!text) {
    ErrorLog::Write("Credentials: " + text.Error().Message);
    return;
  }
  rapidjson::Document document;
  document.Parse(text.Value().data(), text.Value().size());
  if (document.HasParseError() || !document.IsObject()) {
    SetAsideCorrupt(Path, "not a JSON object");
    return;
  }
  for (const auto& member : document.GetObject()) {
    if (!member.value.IsString()) {
      SetAsideCorrupt(Path, "the entry \"" + std::string(member.name.GetString()) + "\" is not a text");
      // Entries read before the faulty one are dropped too, so a file loads completely or not at
      // all.
      Secrets.clear();
      return;
    }
    std::string secret(member.value.GetString(), member.value.GetStringLength());
    ErrorLog::TreatAsSecret(secret);
    // emplace does not overwrite, so when a key is repeated in the file its first value stays.
    Secrets.emplace(member.name.GetString(), std::move(secret));
  }
}

bool FileCredentialStore::Save() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  for (const auto& [key, secret] : Secrets) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    writer.String(secret.data(), static_cast<rapidjson::SizeType>(secret.size()));
  }
  writer.EndObject();
  base::Result<> saved = DataDirectory::Ensure(Path.parent_path());
  // The view points into buffer, which must stay alive and unchanged until the write is done.
  const std::string_view contents(buffer.GetString(), buffer.GetSize());
  if (saved) saved = WholeFile::WriteAtomically(Path, contents, PrivateMode);
  if (!saved) {
    ErrorLog::Write("Credentials: not saved: " + saved.Error().Message);
    return false;
  }
  return true;
}

std::optional<std::string> FileCredentialStore::Get(std::string_view key) {
  auto found = Secrets.find(key);
  if (found == Secrets.end()) return std::nullopt;
  return found->second;
}

// The new value stays in memory even when saving fails: false means that it is not on disk, and
// Get still returns it for the life of this object.
bool FileCredentialStore::Set(std::string_view key, std::string_view secret) {
  ErrorLog::TreatAsSecret(secret);
  Secrets.insert_or_assign(std::string(key), std::string(secret));
  return Save();
}

bool FileCredentialStore::Delete(std::string_view key) {
  auto found = Secrets.find(key);
  // An absent key already meets the request, so this succeeds without touching the file.
  if (found == Secrets.end()) return true;
  Secrets.erase(found);
  return Save();
}

}  // namespace engine
