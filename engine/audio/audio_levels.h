// The player's sound choices, kept in the stored settings: the cues' volume and the music's, in percent, and
// a mute that silences both. A first start, with nothing stored, plays at a moderate level.
#pragma once

#include <cstdint>

#include "engine/platform/settings.h"

namespace engine {

struct AudioLevels {
  static constexpr const char* SoundKey = "SoundVolume";
  static constexpr const char* MusicKey = "MusicVolume";
  static constexpr const char* MuteKey = "Mute";
  static constexpr int32_t DefaultSound = 70;
  static constexpr int32_t DefaultMusic = 50;

  int32_t Sound = DefaultSound;  // 0 to 100
  int32_t Music = DefaultMusic;  // 0 to 100
  bool Muted = false;

  // The stored choices; a stored volume outside 0 to 100 is brought inside.
  static AudioLevels Read(const Settings& settings);
  // Stores all three; false (with a log line from the store) when they could not be saved.
  bool Store(Settings& settings) const;

  // The factors the mixer applies, 0 to 1: none at all while muted.
  float SoundFactor() const { return Muted ? 0.0f : static_cast<float>(Sound) / 100; }
  float MusicFactor() const { return Muted ? 0.0f : static_cast<float>(Music) / 100; }

  bool operator==(const AudioLevels&) const = default;
};

}  // namespace engine
