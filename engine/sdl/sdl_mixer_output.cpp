/*
 * Plays cues and looping music through SDL_mixer from chunks loaded in advance. Open starts the
 * audio and splits the channels between music and cues; Load must run before a sound can be heard,
 * since playing only looks files up in Chunks. Music moves to another channel at each change, so
 * one loop can fade out while the next fades in.
 */
#include "engine/sdl/sdl_mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/error_log.h"

namespace engine::sdl {

namespace {
constexpr int Frequency = 44100;
constexpr int BufferFrames = 1024;  // about 23 ms: short enough for a tap to feel immediate
constexpr int CueGroup = 1;

// Clamping matters because Mix_Volume takes a negative value as a query and sets nothing. A volume
// of 0.5 gives 64 of 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// Each failure undoes the steps before it, as there is no object yet whose destructor would.
base::Result<std::unique_ptr<SdlMixerOutput>> SdlMixerOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return base::Error::Unavailable(std::string("SDL audio could not start: ") + SDL_GetError());
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return base::Error::Unavailable(std::string("SDL_mixer cannot decode OGG Vorbis: ") + Mix_GetError());
  }
  if (Mix_OpenAudio(Frequency, AUDIO_S16SYS, 2, BufferFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return base::Error::Unavailable(std::string("the audio device could not open: ") + Mix_GetError());
  }
  const int musicChannels = static_cast<int>(std::size(MusicChannels));
  Mix_AllocateChannels(musicChannels + CueChannels);
  Mix_ReserveChannels(musicChannels);
  // The group's last channel is inclusive, hence the minus one: 2 music and 8 cue channels would
  // make cues 2 to 9.
  Mix_GroupChannels(musicChannels, musicChannels + CueChannels - 1, CueGroup);
  return std::unique_ptr<SdlMixerOutput>(new SdlMixerOutput());
}

// Channels halt before their chunks are freed, so none is mixed after its memory is gone; the rest
// undoes Open in reverse.
SdlMixerOutput::~SdlMixerOutput() {
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : Chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerOutput::Load(const CueTable& table) {
  for (const auto* group : {&table.Cues(), &table.Music()}) {
    for (const auto& [name, entry] : *group) {
      const std::string file = entry.File.string();
      // Entries naming the same file share one chunk, which must be freed only once.
      if (Chunks.contains(file)) continue;
      if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str())) {
        Chunks.emplace(file, chunk);
      } else {
        ErrorLog::Write("Sound '" + name + "' is silent: " + file + " could not be loaded: " + Mix_GetError());
      }
    }
  }
}

Mix_Chunk* SdlMixerOutput::Find(const SoundEntry& entry) const {
  auto found = Chunks.find(entry.File.string());
  return found == Chunks.end() ? nullptr : found->second;
}

void SdlMixerOutput::PlayCue(const SoundEntry& cue, float volume) {
  Mix_Chunk* chunk = Find(cue);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(CueGroup);
  // With every cue channel busy, the cue that has played longest is cut off for the new one.
  if (channel < 0) channel = Mix_GroupOldest(CueGroup);
  if (channel < 0) return;
  // The channel's volume before it starts, so no buffer of the cue is mixed at another cue's level.
  Mix_Volume(channel, MixerVolume(volume));
  Mix_PlayChannel(channel, chunk, 0);
}

void SdlMixerOutput::PlayMusic(const SoundEntry* music, float volume, float fadeSeconds) {
  const int fadeMilliseconds = static_cast<int>(std::lround(std::max(fadeSeconds, 0.0f) * 1000));
  const int outgoing = MusicChannels[CurrentMusic];
  // SDL_mixer will not fade out a loop whose own fade-in has not made it audible yet (nor a fade of no time):
  // that loop is silent, so it stops at once.
  if (fadeMilliseconds == 0 || Mix_FadeOutChannel(outgoing, fadeMilliseconds) == 0) Mix_HaltChannel(outgoing);
  // The channel advances even when music is null or not loaded; the old loop still ends and
  // silence follows.
  CurrentMusic = (CurrentMusic + 1) % static_cast<int>(std::size(MusicChannels));
  Mix_Chunk* chunk = music ? Find(*music) : nullptr;
  if (!chunk) return;
  const int incoming = MusicChannels[CurrentMusic];
  Mix_Volume(incoming, MixerVolume(volume));
  // The -1 repeats the loop without end, and the fade climbs to the channel volume set just
  // before.
  if (fadeMilliseconds > 0) Mix_FadeInChannel(incoming, chunk, -1, fadeMilliseconds);
  else Mix_PlayChannel(incoming, chunk, -1);
}

// A loop still fading out on the other channel keeps its own level.
void SdlMixerOutput::SetMusicVolume(float volume) { Mix_Volume(MusicChannels[CurrentMusic], MixerVolume(volume)); }

void SdlMixerOutput::SetPaused(bool paused) {
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace engine::sdl
