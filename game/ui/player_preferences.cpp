/*
 * Moves the player's comfort choices between the widgets and the stored settings. Start goes from
 * store to widget through the WithoutNotify setters, so showing a value never runs the handler
 * that would store it again. The handlers go the other way. Those for volume and mute read the
 * stored levels afresh, change one of them and pass the whole set to Keep, so the other two stay
 * as they were.
 */
#include "game/ui/player_preferences.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/platform/error_log.h"
#include "engine/platform/settings.h"
#include "engine/platform/text_scale.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/game_session.h"
#include "game/notifications/notifications.h"

namespace game {

void PlayerPreferences::Start() {
  if (auto* toggle = NotificationsToggle ? NotificationsToggle->GetComponent<engine::Toggle>() : nullptr)
    toggle->SetIsOnWithoutNotify(Notifications::IsEnabled());
  if (auto* dropdown = TextSizeDropdown ? TextSizeDropdown->GetComponent<engine::Dropdown>() : nullptr) {
    std::vector<std::string> options;
    // Stays 0 when the current size matches no choice, so the list then shows its first option.
    int chosen = 0;
    // Options are added in the order of Choices, because OnChooseTextSize uses the dropdown's
    // index directly as an index into Choices.
    for (size_t index = 0; index < engine::TextScale::Choices.size(); ++index) {
      options.push_back(std::to_string(engine::TextScale::Choices[index]) + " %");
      if (engine::TextScale::Choices[index] == engine::TextScale::Percent()) chosen = static_cast<int>(index);
    }
    dropdown->SetOptions(std::move(options));
    dropdown->SetValueWithoutNotify(chosen);
  }
  const engine::AudioLevels levels = engine::AudioLevels::Read(engine::Settings::Current());
  if (auto* slider = SoundSlider ? SoundSlider->GetComponent<engine::Slider>() : nullptr)
    slider->SetValueWithoutNotify(static_cast<float>(levels.Sound));
  if (auto* slider = MusicSlider ? MusicSlider->GetComponent<engine::Slider>() : nullptr)
    slider->SetValueWithoutNotify(static_cast<float>(levels.Music));
  if (auto* toggle = MuteToggle ? MuteToggle->GetComponent<engine::Toggle>() : nullptr)
    toggle->SetIsOnWithoutNotify(levels.Muted);
}

void PlayerPreferences::OnToggleNotifications(bool on) { Notifications::SetEnabled(GameSession::Of(GetWorld()), on); }

void PlayerPreferences::OnChooseTextSize(int index) {
  // The range is checked while index is still signed: -1 cast to size_t would become a huge index.
  if (index < 0 || index >= static_cast<int>(engine::TextScale::Choices.size())) return;
  OnClickTextSize(engine::TextScale::Choices[static_cast<size_t>(index)]);
}

void PlayerPreferences::Keep(const engine::AudioLevels& levels) {
  // Stored first, since ApplyLevels is handed no levels of its own.
  levels.Store(engine::Settings::Current());
  engine::Audio::Current().ApplyLevels();
}

void PlayerPreferences::OnChangeSoundVolume(float percent) {
  engine::AudioLevels levels = engine::AudioLevels::Read(engine::Settings::Current());
  // lround takes halves away from zero, so a slider at 49.5 stores 50.
  levels.Sound = static_cast<int32_t>(std::lround(percent));
  Keep(levels);
}

void PlayerPreferences::OnChangeMusicVolume(float percent) {
  engine::AudioLevels levels = engine::AudioLevels::Read(engine::Settings::Current());
  levels.Music = static_cast<int32_t>(std::lround(percent));
  Keep(levels);
}

void PlayerPreferences::OnToggleMute(bool muted) {
  engine::AudioLevels levels = engine::AudioLevels::Read(engine::Settings::Current());
  // Sound and Music keep their values under a mute, so lifting it brings the old volumes back.
  levels.Muted = muted;
  Keep(levels);
}

void PlayerPreferences::OnClickTextSize(int percent) {
  if (!engine::TextScale::Choose(engine::Settings::Current(), percent))
    engine::ErrorLog::Write("A text size of " + std::to_string(percent) + " % is not one of 100, 125 or 150");
}

}  // namespace game
