// The game's sound: rules and screens ask for a cue by name (PlayCue("Craft")) and for the loop of the place
// they show (PlayMusic("World")); the table (CueTable) says which file and how loud, the player's levels
// (AudioLevels, read from the followed settings at each call) how loud on top, and the installed output plays.
//
// A cue is asked for only when it would be heard: never while muted, at a sound volume of 0 or while paused
// (the window in the background), and never for a name the table does not hold (logged once a name). The
// cues asked for are kept, the last MaxAsked of them, for the headless runner's "dump sounds".
// Music follows the place even while it cannot be heard: a change while paused or muted is played on return.
//
// Until an output is installed, and in the runner and the tests, the output is silent; the table is read at
// the first call that needs it, from the resources' Audio/cues.json. Main thread only.
#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_levels.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/cue_table.h"

namespace engine {

class Audio {
 public:
  static constexpr size_t MaxAsked = 200;

  // The process-wide sound.
  static Audio& Current();

  // Plays through output from now on (none: silent), loading the table into it and starting the music of the
  // current place; the caller keeps it alive while installed.
  void UseOutput(AudioOutput* output);
  // Reads the levels from settings at every call (none: the defaults); settings must outlive their use.
  void Follow(const Settings* settings) { Followed = settings; }
  // Uses table instead of the resources' own (tests).
  void UseTable(CueTable table);

  void PlayCue(std::string_view name);
  // The table's press cue, for a press of any button, toggle or dropdown; nothing when the table has none.
  void PlayPress();
  // The loop of place; nothing when it plays already. An empty name fades the music out.
  void PlayMusic(std::string_view place);
  // After a change of the stored levels: the music takes its new volume at once (cues take theirs as asked).
  void ApplyLevels();
  void SetPaused(bool paused);

  AudioLevels Levels() const;
  const std::string& MusicPlace() const { return Place; }
  bool IsPaused() const { return Paused; }
  // The cues asked for since the last call, oldest first.
  std::vector<std::string> TakeAsked();

  // Back to a silent output, no table, no place, not paused, nothing asked (tests).
  void Reset();

 private:
  const CueTable& Table();
  // Tells the output what it should play now.
  void StartMusic();

  SilentAudioOutput Silent;
  AudioOutput* Output = &Silent;
  const Settings* Followed = nullptr;
  std::optional<CueTable> Loaded;
  std::set<std::string, std::less<>> ReportedUnknown;
  std::deque<std::string> Asked;
  std::string Place;          // the place the game is in
  std::string PlayingPlace;   // the place whose loop the output plays (empty: none)
  bool Paused = false;
};

}  // namespace engine
