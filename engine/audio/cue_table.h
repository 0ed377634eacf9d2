// The table of the game's sounds, read from assets/Audio/cues.json: each short cue and each place's loop by
// name, with its file under assets/Audio/ and its volume. Rules and screens name a cue ("Harvest"), never a
// file, so a sound can be changed or tuned in the table alone. "pressCue", when given, names the cue of every
// press of a button, toggle or dropdown.
//
//   { "crossfadeSeconds": 1.5, "pressCue": "Tap",
//     "cues":  { "Tap":  { "file": "Cues/Tap.ogg", "volume": 0.6 }, ... },
//     "music": { "Menu": { "file": "Music/Menu.ogg", "volume": 0.5 }, ... } }
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "base/result.h"

namespace engine {

struct SoundEntry {
  std::string Name;
  std::filesystem::path File;  // absolute: the table's folder joined with the entry's relative path
  float Volume = 1;            // 0 to 1, before the player's own volume
};

class CueTable {
 public:
  static constexpr const char* Resource = "Audio/cues.json";

  // Reads the table; an error names the file and the member that is wrong (not JSON, a missing file name, a
  // path that leaves the table's folder, a volume outside 0 to 1, a press cue that is not among the cues). The
  // sound files themselves are not read.
  static base::Result<CueTable> Load(const std::filesystem::path& file);

  const SoundEntry* FindCue(std::string_view name) const;
  const SoundEntry* FindMusic(std::string_view name) const;
  const std::map<std::string, SoundEntry, std::less<>>& Cues() const { return CueEntries; }
  const std::map<std::string, SoundEntry, std::less<>>& Music() const { return MusicEntries; }
  float CrossfadeSeconds() const { return Crossfade; }
  // The cue of a press; empty for none.
  const std::string& PressCue() const { return Press; }

 private:
  std::map<std::string, SoundEntry, std::less<>> CueEntries;
  std::map<std::string, SoundEntry, std::less<>> MusicEntries;
  float Crossfade = 1.5f;
  std::string Press;
};

}  // namespace engine
