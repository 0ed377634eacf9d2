// The options screen's comfort choices: the widgets show what is stored, and a choice is stored and shows at
// once (the schedule empties when notifications go off, the text size follows).
#include "game/ui/player_preferences.h"

#include <gtest/gtest.h>

#include "engine/platform/local_push_notifications.h"
#include "engine/platform/settings.h"
#include "engine/platform/text_scale.h"
#include "engine/runner/app.h"
#include "engine/audio/audio.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/notifications/notifications.h"
#include "game/records/player.h"
#include "tests/game/support/game_state_test.h"
#include "tests/engine/audio/recording_audio_output.h"
#include "tests/game/support/temp_folder.h"

namespace game {
namespace {

// Reports each notification as sent and drops it, so the real scheduling code can run without
// anything appearing on the desktop.
class NoSender final : public engine::NotificationSender {
 public:
  bool Send(std::string_view, std::string_view) override { return true; }
};

class PlayerPreferencesTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // Settings live in a folder of the test's own, which lets a test open them a second time and
    // see what really reached the disk.
    engine::Settings::MakeCurrent(engine::Settings::Open(Folder.Path()));
    // The text scale is process-wide and follows a given settings object, so it is attached after
    // the new settings are current and detached again in TearDown.
    engine::TextScale::Follow(&engine::Settings::Current());
    engine::PushNotifications::MakeCurrent(
        std::make_unique<engine::LocalPushNotifications>(std::make_unique<NoSender>()));
    Session().Record().ActionPoints = 10;  // one timer running: the action points filling up
    App.Game().SetLoopWork(&Session());
  }
  void TearDown() override {
    engine::TextScale::Follow(nullptr);
    GameStateTest::TearDown();
  }
  // The options widgets with their preferences component, started.
  PlayerPreferences& Screen() {
    // Each call builds a new set of widgets and moves the member pointers to it. A second call
    // therefore acts like opening the screen again, with the stored values read afresh.
    engine::GameObject& object = App.Game().CreateObject("Options");
    engine::GameObject& toggle = App.Game().CreateObject("NotificationsToggle", &object);
    Toggle = &toggle.AddComponent<engine::Toggle>();
    engine::GameObject& dropdown = App.Game().CreateObject("TextSize", &object);
    Dropdown = &dropdown.AddComponent<engine::Dropdown>();
    engine::GameObject& sounds = App.Game().CreateObject("SoundSlider", &object);
    engine::GameObject& music = App.Game().CreateObject("MusicSlider", &object);
    engine::GameObject& mute = App.Game().CreateObject("MuteToggle", &object);
    for (engine::GameObject* slider : {&sounds, &music}) {
      // Volumes run from 0 to 100. The range has to be set before the component starts, so that a
      // stored value such as 90 fits the slider.
      slider->AddComponent<engine::Slider>().MaxValue = 100;
      slider->GetComponent<engine::Slider>()->WholeNumbers = true;
    }
    SoundSlider = sounds.GetComponent<engine::Slider>();
    MusicSlider = music.GetComponent<engine::Slider>();
    MuteToggle = &mute.AddComponent<engine::Toggle>();
    PlayerPreferences& preferences = object.AddComponent<PlayerPreferences>();
    // The references must be in place before the step below, because the component fills its
    // widgets when it starts.
    preferences.NotificationsToggle = toggle.Self();
    preferences.TextSizeDropdown = dropdown.Self();
    preferences.SoundSlider = sounds.Self();
    preferences.MusicSlider = music.Self();
    preferences.MuteToggle = mute.Self();
    App.Step(1.0 / 60);
    return preferences;
  }

  tierlands::testing::TempFolder Folder;
  // Declared before App, which is built from it, so it is also destroyed after it.
  engine::ComponentRegistry Registry;
  engine::App App{Registry};
  // These point into the app's world and own nothing. They are null until Screen() has run.
  engine::Toggle* Toggle = nullptr;
  engine::Dropdown* Dropdown = nullptr;
  engine::Slider* SoundSlider = nullptr;
  engine::Slider* MusicSlider = nullptr;
  engine::Toggle* MuteToggle = nullptr;
};

TEST_F(PlayerPreferencesTest, TheWidgetsShowTheStoredChoices) {
  // Both choices are stored before the screen is built, since the widgets take them over at start.
  engine::Settings::Current().SetInt(Notifications::SettingKey, 0);
  engine::Settings::Current().SetInt(engine::TextScale::SettingKey, 125);
  Screen();
  EXPECT_FALSE(Toggle->IsOn());
  EXPECT_EQ(Dropdown->Options(), (std::vector<std::string>{"100 %", "125 %", "150 %"}));
  // The dropdown's value is an index: 125 is the second of the three options, so it is 1.
  EXPECT_EQ(Dropdown->Value(), 1);
}

TEST_F(PlayerPreferencesTest, AChoiceIsStoredAndShowsAtOnce) {
  PlayerPreferences& preferences = Screen();
  EXPECT_TRUE(Toggle->IsOn()) << "notifications are on by default";
  Notifications::RescheduleNotifications(Session());
  ASSERT_EQ(engine::PushNotifications::Current().Scheduled().size(), 1u);

  preferences.OnToggleNotifications(false);
  EXPECT_TRUE(engine::PushNotifications::Current().Scheduled().empty());
  EXPECT_FALSE(Notifications::IsEnabled());
  // The test does not reschedule by itself here, so switching notifications on has to rebuild the
  // schedule that switching them off emptied.
  preferences.OnToggleNotifications(true);
  EXPECT_EQ(engine::PushNotifications::Current().Scheduled().size(), 1u);

  // This handler takes the option's index, so 2 means 150 %. An index past the last option changes
  // nothing.
  preferences.OnChooseTextSize(2);
  EXPECT_EQ(engine::TextScale::Percent(), 150);
  preferences.OnChooseTextSize(7);  // no such option
  EXPECT_EQ(engine::TextScale::Percent(), 150);
  // This one takes the percentage itself. 125 is among the options and is taken; 90 is not, so the
  // size stays at 125.
  preferences.OnClickTextSize(125);
  EXPECT_EQ(engine::TextScale::Percent(), 125);
  preferences.OnClickTextSize(90);
  EXPECT_EQ(engine::TextScale::Percent(), 125);
  // Opening the settings again from the folder shows that the last valid choice was written out
  // and not just kept in memory.
  EXPECT_EQ(engine::Settings::Open(Folder.Path()).GetInt(engine::TextScale::SettingKey), 125);
}

TEST_F(PlayerPreferencesTest, AFirstStartShowsModerateVolumesAndTheStoredOnesAfter) {
  Screen();
  EXPECT_FLOAT_EQ(SoundSlider->Value(), static_cast<float>(engine::AudioLevels::DefaultSound));
  EXPECT_FLOAT_EQ(MusicSlider->Value(), static_cast<float>(engine::AudioLevels::DefaultMusic));
  EXPECT_FALSE(MuteToggle->IsOn());
  // Sets values that differ from the defaults, mute included, so the second screen can only get
  // them from the settings.
  ASSERT_TRUE((engine::AudioLevels{20, 90, true}).Store(engine::Settings::Current()));
  Screen();
  EXPECT_FLOAT_EQ(SoundSlider->Value(), 20);
  EXPECT_FLOAT_EQ(MusicSlider->Value(), 90);
  EXPECT_TRUE(MuteToggle->IsOn());
}

TEST_F(PlayerPreferencesTest, AVolumeOrMuteChoiceIsStoredAndTheMusicTakesItAtOnce) {
  engine::testing::RecordingAudioOutput output;
  engine::Audio& sound = engine::Audio::Current();
  sound.Follow(&engine::Settings::Current());
  sound.UseOutput(&output);
  // Music has to be playing, since the test follows the volumes sent to the output for it.
  sound.PlayMusic("World");
  PlayerPreferences& preferences = Screen();
  preferences.OnChangeMusicVolume(30);
  preferences.OnChangeSoundVolume(40);
  preferences.OnToggleMute(true);
  // The fields are sound, music and mute, so the 40 comes first although the music was changed
  // before the sounds.
  EXPECT_EQ(engine::AudioLevels::Read(engine::Settings::Open(Folder.Path())), (engine::AudioLevels{40, 30, true}));
  // Each of the three choices sends the music's volume once, including the change to the sounds,
  // which repeats the same value.
  ASSERT_EQ(output.MusicVolumes.size(), 3u);
  EXPECT_GT(output.MusicVolumes[0], 0.0f);
  EXPECT_LT(output.MusicVolumes[0], output.Music.back().Volume) << "down from the moderate start";
  EXPECT_FLOAT_EQ(output.MusicVolumes[1], output.MusicVolumes[0]) << "the sounds' volume is not the music's";
  EXPECT_FLOAT_EQ(output.MusicVolumes[2], 0.0f) << "muted";
  // While muted, a cue does not reach the output at all, rather than arriving with volume zero.
  // After unmuting, the same cue arrives once.
  sound.PlayCue("Tap");
  EXPECT_TRUE(output.Cues.empty()) << "muted";
  preferences.OnToggleMute(false);
  sound.PlayCue("Tap");
  ASSERT_EQ(output.Cues.size(), 1u);
  EXPECT_GT(output.Cues[0].Volume, 0.0f);
  // The output is a local of this test while the audio object outlives it, so it is detached
  // before it goes out of scope.
  sound.UseOutput(nullptr);
}

}  // namespace
}  // namespace game
