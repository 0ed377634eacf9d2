// The sounds played through SDL2_mixer: the device opens at 44.1 kHz stereo, every sound of the table is decoded
// once into memory (Load), and everything is mixed on SDL's audio thread, so asking for a cue costs the frame
// a lock and a few stores. Cues share CueChannels channels (the oldest stops when all are busy); the loops
// take turns on three channels of their own, so the new place's loop fades in on a free one while the old
// fades out, and even a quick way back (a screen that sends the player straight back) finds a channel that is
// not still fading: no loop is ever cut off mid-sound. Pausing holds every channel.
#pragma once

#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "base/result.h"
#include "engine/audio/audio_output.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlMixerOutput final : public AudioOutput {
 public:
  static constexpr int CueChannels = 16;

  // Opens the audio device (SDL_AUDIODRIVER chooses the driver, as everywhere in SDL); an error names what
  // failed, and the game then plays silently.
  static base::Result<std::unique_ptr<SdlMixerOutput>> Open();
  ~SdlMixerOutput() override;
  SdlMixerOutput(const SdlMixerOutput&) = delete;
  SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

  void Load(const CueTable& table) override;
  void PlayCue(const SoundEntry& cue, float volume) override;
  void PlayMusic(const SoundEntry* music, float volume, float fadeSeconds) override;
  void SetMusicVolume(float volume) override;
  void SetPaused(bool paused) override;

  // --- for tests: the loop channels and which of them holds the loop of the current place
  static constexpr int MusicChannels[3] = {0, 1, 2};
  int CurrentMusicChannel() const { return MusicChannels[CurrentMusic]; }

 private:
  SdlMixerOutput() = default;
  Mix_Chunk* Find(const SoundEntry& entry) const;

  std::map<std::string, Mix_Chunk*> Chunks;  // by file
  int CurrentMusic = 0;                      // index into MusicChannels
};

}  // namespace engine::sdl
