/*
 * Parses the JSON sound table into two maps of entries, one for cues and one for music, and looks
 * entries up in them by name. Load reads the file, has ReadGroup check and build each group, then
 * takes the two optional settings. The first error found ends the load and is returned in place of
 * a table, so a caller never gets one that is half filled.
 */
#include "engine/audio/cue_table.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/platform/whole_file.h"

namespace engine {

namespace {
using Entries = std::map<std::string, SoundEntry, std::less<>>;

// The entries of the group member (an object of name -> {file, volume}); an error names the entry.
base::Result<Entries> ReadGroup(const rapidjson::Value& document, const char* group, const std::filesystem::path& file) {
  const std::string where = file.string() + ": " + group;
  auto member = document.FindMember(group);
  if (member == document.MemberEnd() || !member->value.IsObject())
    return base::Error::BadContent(where + ": expected an object of name -> { file, volume }");
  Entries entries;
  for (const auto& item : member->value.GetObject()) {
    const std::string name(item.name.GetString(), item.name.GetStringLength());
    const std::string at = where + "." + name;
    if (!item.value.IsObject()) return base::Error::BadContent(at + ": expected { file, volume }");
    auto path = item.value.FindMember("file");
    if (path == item.value.MemberEnd() || !path->value.IsString() || path->value.GetStringLength() == 0)
      return base::Error::BadContent(at + ": \"file\" must name a sound file");
    // Normalizing first brings any climb out of the folder to the front, where one look at the
    // first component finds it: "Cues/../../Tap.ogg" becomes "../Tap.ogg" and is refused, while
    // "Music/../Tap.ogg" becomes "Tap.ogg" and is accepted.
    const std::filesystem::path relative = std::filesystem::path(path->value.GetString()).lexically_normal();
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
      return base::Error::BadContent(at + ": \"file\" must be a path inside " + file.parent_path().string());
    float volume = 1;
    if (auto given = item.value.FindMember("volume"); given != item.value.MemberEnd()) {
      // The type test must come first, since GetDouble may be called on a number only. Both ends,
      // 0 and 1, are accepted.
      if (!given->value.IsNumber() || given->value.GetDouble() < 0 || given->value.GetDouble() > 1)
        return base::Error::BadContent(at + ": \"volume\" must be a number from 0 to 1");
      volume = given->value.GetFloat();
    }
    // emplace does not overwrite, so when a name is repeated within a group the first entry stays;
    // the later one is still checked.
    entries.emplace(name, SoundEntry{name, file.parent_path() / relative, volume});
  }
  return entries;
}
}  // namespace

base::Result<CueTable> CueTable::Load(const std::filesystem::path& file) {
  base::Result<std::string> contents = WholeFile::Read(file);
  // Keeps the kind of the read error and only puts a prefix before its message.
  if (!contents) return base::Error{contents.Error().Kind, "sound table " + contents.Error().Message};
  rapidjson::Document document;
  document.Parse(contents.Value().data(), contents.Value().size());
  if (document.HasParseError()) {
    return base::Error::BadContent(file.string() + ": not valid JSON at offset " +
                                   std::to_string(document.GetErrorOffset()) + ": " +
                                   rapidjson::GetParseError_En(document.GetParseError()));
  }
  if (!document.IsObject()) return base::Error::BadContent(file.string() + ": expected a JSON object");
  CueTable table;
  base::Result<Entries> cues = ReadGroup(document, "cues", file);
  if (!cues) return cues.Error();
  base::Result<Entries> music = ReadGroup(document, "music", file);
  if (!music) return music.Error();
  // The cues must be in the table before pressCue is read below, because that check looks the name
  // up with table.FindCue.
  table.CueEntries = std::move(cues.Value());
  table.MusicEntries = std::move(music.Value());
  // Optional: without the member the table keeps its default of 1.5 seconds.
  if (auto crossfade = document.FindMember("crossfadeSeconds"); crossfade != document.MemberEnd()) {
    if (!crossfade->value.IsNumber() || crossfade->value.GetDouble() < 0 || crossfade->value.GetDouble() > 10)
      return base::Error::BadContent(file.string() + ": \"crossfadeSeconds\" must be a number from 0 to 10");
    table.Crossfade = crossfade->value.GetFloat();
  }
  if (auto press = document.FindMember("pressCue"); press != document.MemberEnd()) {
    if (!press->value.IsString() || !table.FindCue(press->value.GetString()))
      return base::Error::BadContent(file.string() + ": \"pressCue\" must name one of the cues");
    table.Press = press->value.GetString();
  }
  return table;
}

const SoundEntry* CueTable::FindCue(std::string_view name) const {
  // The maps compare with std::less<>, so a string_view is looked up without building a
  // std::string. The pointer returned leads into the map and is valid only as long as this table
  // keeps the entry.
  auto found = CueEntries.find(name);
  return found == CueEntries.end() ? nullptr : &found->second;
}

const SoundEntry* CueTable::FindMusic(std::string_view name) const {
  auto found = MusicEntries.find(name);
  return found == MusicEntries.end() ? nullptr : &found->second;
}

}  // namespace engine
