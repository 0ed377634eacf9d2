// An audio output that remembers what it was told to play, for tests of the sound's rules.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine::testing {

class RecordingAudioOutput final : public AudioOutput {
 public:
  struct Played {
    std::string Name;  // the entry's name; empty for "music off"
    float Volume = 0;
    bool operator==(const Played&) const = default;
  };

  void Load(const CueTable&) override { ++Loads; }
  void PlayCue(const SoundEntry& cue, float volume) override { Cues.push_back({cue.Name, volume}); }
  void PlayMusic(const SoundEntry* music, float volume, float fadeSeconds) override {
    Music.push_back({music ? music->Name : std::string(), volume});
    LastFade = fadeSeconds;
  }
  void SetMusicVolume(float volume) override { MusicVolumes.push_back(volume); }
  void SetPaused(bool paused) override { Pauses.push_back(paused); }

  int Loads = 0;
  std::vector<Played> Cues, Music;
  std::vector<float> MusicVolumes;
  std::vector<bool> Pauses;
  float LastFade = -1;
};

inline void PrintTo(const RecordingAudioOutput::Played& played, std::ostream* out) {
  *out << "{" << played.Name << ", " << played.Volume << "}";
}

}  // namespace engine::testing
