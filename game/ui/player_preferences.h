// The player's comfort choices, for the options screen: timer notifications on or off, the text size, the
// volumes of the sounds and of the music, and a mute.
// In a scene, a Toggle's OnValueChanged calls OnToggleNotifications and a Dropdown's calls OnChooseTextSize
// (its options "100 %", "125 %", "150 %" are filled here); buttons may call OnClickTextSize with 100, 125 or
// 150 instead. Sliders of 0 to 100 call OnChangeSoundVolume and OnChangeMusicVolume, a Toggle OnToggleMute.
// Each choice is stored at once and shows at once: the schedule is made again, every text takes the new size
// from the next frame, and the music playing takes its new volume.
#pragma once

#include "engine/audio/audio_levels.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class PlayerPreferences : public engine::Component {
 public:
  engine::Handle<engine::GameObject> NotificationsToggle;  // may be none
  engine::Handle<engine::GameObject> TextSizeDropdown;     // may be none
  engine::Handle<engine::GameObject> SoundSlider, MusicSlider, MuteToggle;  // each may be none

  // Shows the stored choices on the widgets, raising none of their events.
  void Start() override;

  void OnToggleNotifications(bool on);
  // index into the dropdown's options (100, 125, 150 %); another index is ignored.
  void OnChooseTextSize(int index);
  void OnClickTextSize(int percent);
  void OnChangeSoundVolume(float percent);
  void OnChangeMusicVolume(float percent);
  void OnToggleMute(bool muted);

 private:
  // Stores levels and lets the sound take them.
  static void Keep(const engine::AudioLevels& levels);
};

}  // namespace game
