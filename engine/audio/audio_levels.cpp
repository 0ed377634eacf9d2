/*
 * Moves the three sound choices between the settings and AudioLevels, clamping both volumes in
 * each direction.
 */
#include "engine/audio/audio_levels.h"

#include <algorithm>

namespace engine {

AudioLevels AudioLevels::Read(const Settings& settings) {
  AudioLevels levels;
  levels.Sound = std::clamp(settings.GetInt(SoundKey, DefaultSound), 0, 100);
  levels.Music = std::clamp(settings.GetInt(MusicKey, DefaultMusic), 0, 100);
  levels.Muted = settings.GetInt(MuteKey, 0) != 0;
  return levels;
}

bool AudioLevels::Store(Settings& settings) const {
  // Each result is kept first: joining the calls themselves with && would skip the later writes
  // after a failure.
  const bool sound = settings.SetInt(SoundKey, std::clamp(Sound, 0, 100));
  const bool music = settings.SetInt(MusicKey, std::clamp(Music, 0, 100));
  const bool muted = settings.SetInt(MuteKey, Muted ? 1 : 0);
  return sound && music && muted;
}

}  // namespace engine
