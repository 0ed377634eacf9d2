// What plays the sounds: the SDL mixer in the game's window (engine/sdl), SilentAudioOutput in the headless
// runner and the tests. Audio decides what to play and how loud; an output only plays it, on the main thread's
// call, without ever making the frame wait: every sound is loaded once, in Load, and mixed on the output's own
// audio thread.
#pragma once

#include "engine/audio/cue_table.h"

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Loads every sound of table before any is played; the table outlives the output's use. A file that cannot
  // be loaded is logged and stays silent, the others play.
  virtual void Load(const CueTable& table) = 0;
  // Starts cue at volume (0 to 1) over whatever plays; the oldest cue stops when too many overlap.
  virtual void PlayCue(const SoundEntry& cue, float volume) = 0;
  // Fades the loop playing out and music (none: silence) in, looping, over fadeSeconds.
  virtual void PlayMusic(const SoundEntry* music, float volume, float fadeSeconds) = 0;
  // The loop playing (and the one fading in) at volume from now on.
  virtual void SetMusicVolume(float volume) = 0;
  // Holds every sound where it is, or lets them go on.
  virtual void SetPaused(bool paused) = 0;
};

// Plays nothing: the runner and the tests, and a machine whose audio device cannot open.
class SilentAudioOutput final : public AudioOutput {
 public:
  void Load(const CueTable&) override {}
  void PlayCue(const SoundEntry&, float) override {}
  void PlayMusic(const SoundEntry*, float, float) override {}
  void SetMusicVolume(float) override {}
  void SetPaused(bool) override {}
};

}  // namespace engine
