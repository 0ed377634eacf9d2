// The sound's rules: the table, the player's levels, and which cues and loops reach the output.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/error_log.h"
#include "tests/engine/audio/recording_audio_output.h"

namespace engine {
namespace {

using testing::RecordingAudioOutput;
using Played = RecordingAudioOutput::Played;

class TempFolder {
 public:
  // The process number and the test's name keep runs side by side out of each other's folder. It
  // must be made while a test is running, since current_test_info() is null outside of one, and
  // two made in the same test would share one folder.
  TempFolder()
      : Path(std::filesystem::temp_directory_path() /
             ("tierlands-audio-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(Path);
  }
  ~TempFolder() { std::filesystem::remove_all(Path); }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, closed at the end of this statement, so the text is fully written
    // before the caller opens the returned path.
    std::ofstream(Path / name) << text;
    return Path / name;
  }
  std::filesystem::path Path;
};

// --- The table

TEST(CueTable, ReadsCuesAndMusicWithTheirFilesInsideItsFolder) {
  TempFolder folder;
  // None of the sound files named here exists in the folder, so the table must load without
  // opening them. The "./" in the path for "Craft" checks that paths are tidied before they are
  // stored.
  base::Result<CueTable> table = CueTable::Load(folder.Write("cues.json", R"({
    "crossfadeSeconds": 2, "pressCue": "Tap",
    "cues": { "Tap": { "file": "Cues/Tap.ogg", "volume": 0.5 }, "Craft": { "file": "Cues/./Craft.ogg" } },
    "music": { "Menu": { "file": "Music/Menu.ogg", "volume": 0 } } })"));
  ASSERT_TRUE(table) << table.Error().ToString();
  ASSERT_NE(table.Value().FindCue("Tap"), nullptr);
  EXPECT_EQ(table.Value().FindCue("Tap")->File, folder.Path / "Cues/Tap.ogg");
  EXPECT_FLOAT_EQ(table.Value().FindCue("Tap")->Volume, 0.5f);
  EXPECT_FLOAT_EQ(table.Value().FindCue("Craft")->Volume, 1.0f) << "a cue without volume plays at full";
  EXPECT_EQ(table.Value().FindCue("Craft")->File, folder.Path / "Cues/Craft.ogg");
  // A volume of 0 is a valid choice and must not be taken for one left out, which would give 1.
  EXPECT_FLOAT_EQ(table.Value().FindMusic("Menu")->Volume, 0.0f);
  EXPECT_FLOAT_EQ(table.Value().CrossfadeSeconds(), 2.0f);
  EXPECT_EQ(table.Value().PressCue(), "Tap");
  EXPECT_EQ(table.Value().FindCue("Menu"), nullptr) << "cues and music are apart";
  EXPECT_EQ(table.Value().FindMusic("Tap"), nullptr);
}

TEST(CueTable, RefusesABadTableNamingWhatIsWrong) {
  struct Case {
    const char* Text;
    const char* Named;
  };
  // Each row pairs a bad table with a piece of the message it must cause. The "pressCue" row is
  // refused because its cue is not among the cues; the same name is accepted in the test above,
  // where "Tap" is defined.
  const Case cases[] = {
      {"{ not json", "not valid JSON"},
      {"[]", "expected a JSON object"},
      {R"({ "music": {} })", ": cues"},
      {R"({ "cues": {} })", ": music"},
      {R"({ "cues": { "Tap": "Cues/Tap.ogg" }, "music": {} })", "cues.Tap"},
      {R"({ "cues": { "Tap": { "volume": 1 } }, "music": {} })", "cues.Tap: \"file\""},
      {R"({ "cues": { "Tap": { "file": "../secret.ogg" } }, "music": {} })", "inside"},
      {R"({ "cues": { "Tap": { "file": "Cues/../../secret.ogg" } }, "music": {} })", "inside"},
      {R"({ "cues": { "Tap": { "file": "/etc/passwd" } }, "music": {} })", "inside"},
      {R"({ "cues": {}, "music": { "Menu": { "file": "Music/Menu.ogg", "volume": 1.5 } } })", "music.Menu: \"volume\""},
      {R"({ "cues": {}, "music": { "Menu": { "file": "Music/Menu.ogg", "volume": -0.1 } } })", "\"volume\""},
      {R"({ "cues": {}, "music": {}, "crossfadeSeconds": "long" })", "crossfadeSeconds"},
      {R"({ "cues": {}, "music": {}, "pressCue": "Tap" })", "pressCue"},
  };
  TempFolder folder;
  for (const Case& bad : cases) {
    // Each round writes over the same file, since opening it for output empties it first.
    base::Result<CueTable> table = CueTable::Load(folder.Write("cues.json", bad.Text));
    // Fatal, because the lines below read an Error() that only a refused table has.
    ASSERT_FALSE(table) << bad.Text;
    EXPECT_NE(table.Error().Message.find(bad.Named), std::string::npos) << table.Error().Message;
    EXPECT_NE(table.Error().Message.find("cues.json"), std::string::npos) << table.Error().Message;
  }
  EXPECT_FALSE(CueTable::Load(folder.Path / "missing.json"));
}

// --- The player's levels

TEST(AudioLevels, AFirstStartPlaysAtAModerateLevelAndStoredChoicesComeBackInRange) {
  TempFolder folder;
  Settings settings = Settings::Open(folder.Path);
  const AudioLevels first = AudioLevels::Read(settings);
  EXPECT_EQ(first, AudioLevels());
  // The defaults are held to a range, not to exact numbers, so they can be tuned without touching
  // this test as long as the music stays below the cues.
  EXPECT_GT(first.SoundFactor(), 0.3f);
  EXPECT_LT(first.SoundFactor(), 0.9f);
  EXPECT_GT(first.MusicFactor(), 0.2f);
  EXPECT_LT(first.MusicFactor(), first.SoundFactor()) << "music sits under the cues";

  // The extra parentheses keep the macro from taking the commas inside the braces as separators
  // between its arguments.
  ASSERT_TRUE((AudioLevels{25, 80, true}).Store(settings));
  // The folder is opened again, so the levels come from a second Settings and not from the object
  // they were stored through.
  EXPECT_EQ(AudioLevels::Read(Settings::Open(folder.Path)), (AudioLevels{25, 80, true})) << "kept across runs";
  EXPECT_EQ(AudioLevels::Read(settings).SoundFactor(), 0.0f) << "muted";
  EXPECT_EQ(AudioLevels::Read(settings).MusicFactor(), 0.0f) << "muted";

  // These go in as plain numbers, past Store, so it is Read that has to bring them into range: 250
  // becomes 100 and -4 becomes 0. The mute stored above is still on, which shows that it brings
  // the factors to 0 but leaves the stored volumes readable.
  settings.SetInt(AudioLevels::SoundKey, 250);
  settings.SetInt(AudioLevels::MusicKey, -4);
  EXPECT_EQ(AudioLevels::Read(settings).Sound, 100);
  EXPECT_EQ(AudioLevels::Read(settings).Music, 0);
}

// --- What reaches the output

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorLog::SetEchoToStderr(false);
    // Taking the recent lines empties the log, so a test that compares it sees only what it caused
    // itself.
    ErrorLog::TakeRecent();
    Sound.Reset();
    base::Result<CueTable> table = CueTable::Load(Folder.Write("cues.json", R"({
      "crossfadeSeconds": 1.5,
      "cues": { "Tap": { "file": "Tap.ogg", "volume": 0.5 }, "Craft": { "file": "Craft.ogg" } },
      "music": { "Menu": { "file": "Menu.ogg", "volume": 0.8 }, "World": { "file": "World.ogg" } } })"));
    ASSERT_TRUE(table) << table.Error().ToString();
    Sound.UseTable(std::move(table.Value()));
    Sound.Follow(&Stored);
    // The output comes last, when the table is already in place; it is then handed the table once,
    // which the first test counts.
    Sound.UseOutput(&Output);
  }
  // Members are destroyed in reverse order, so Output would be gone before Sound, which was given
  // its address. The reset happens here, while both still exist.
  void TearDown() override { Sound.Reset(); }
  // Writes to the settings that Sound follows. The next cue uses the new levels without further
  // ado, but music already playing changes only after ApplyLevels().
  void Store(AudioLevels levels) { ASSERT_TRUE(levels.Store(Stored)); }

  TempFolder Folder;
  // Opened from Folder.Path, so Folder must stay declared above it.
  Settings Stored = Settings::Open(Folder.Path);
  Audio Sound;
  RecordingAudioOutput Output;
};

TEST_F(AudioTest, ACueIsAskedForAtItsTableVolumeTimesThePlayersSoundVolume) {
  EXPECT_EQ(Output.Loads, 1) << "the table is loaded into the output once, as it is installed";
  // At a sound volume of 50, "Tap" plays at 0.5 x 0.5 = 0.25 and "Craft", which has no volume of
  // its own, at 1 x 0.5 = 0.5.
  Store({50, 50, false});
  Sound.PlayCue("Tap");
  Sound.PlayCue("Craft");
  EXPECT_EQ(Output.Cues, (std::vector<Played>{{"Tap", 0.25f}, {"Craft", 0.5f}}));
  EXPECT_EQ(Sound.TakeAsked(), (std::vector<std::string>{"Tap", "Craft"}));
  EXPECT_TRUE(Sound.TakeAsked().empty()) << "taken once";
}

TEST_F(AudioTest, NoCueIsAskedForWhileMutedAtNoVolumeOrPaused) {
  struct Case {
    AudioLevels Levels;
    bool Paused;
    const char* Why;
  };
  // Each row has one reason for silence and is otherwise audible, so a rule that stopped working
  // could not hide behind another.
  const Case silent[] = {{{70, 50, true}, false, "muted"}, {{0, 50, false}, false, "at a sound volume of 0"},
                         {{70, 50, false}, true, "paused"}};
  for (const Case& state : silent) {
    Store(state.Levels);
    Sound.SetPaused(state.Paused);
    Sound.PlayCue("Tap");
    EXPECT_TRUE(Output.Cues.empty()) << state.Why;
    EXPECT_TRUE(Sound.TakeAsked().empty()) << state.Why;
    // Undone before the next row, which would otherwise be silent because of the pause and not for
    // its own reason.
    Sound.SetPaused(false);
  }
  Store({70, 50, false});
  Sound.PlayCue("Tap");
  EXPECT_EQ(Output.Cues.size(), 1u) << "heard again once unmuted";
}

TEST_F(AudioTest, AnUnknownCueIsLoggedOnceAndPlaysNothing) {
  Sound.PlayCue("Trumpet");
  Sound.PlayCue("Trumpet");
  // Cues and music report an unknown name in the same way, but in words of their own, so the log
  // holds two lines for the three calls.
  Sound.PlayMusic("Disco");
  EXPECT_TRUE(Output.Cues.empty());
  EXPECT_TRUE(Sound.TakeAsked().empty());
  EXPECT_EQ(ErrorLog::TakeRecent(),
            (std::vector<std::string>{"No sound cue named 'Trumpet'", "No music named 'Disco'"}));
  EXPECT_EQ(Sound.MusicPlace(), "") << "an unknown place changes nothing";
}

TEST_F(AudioTest, OnlyAChangeOfPlaceChangesTheMusicWithTheTablesCrossfade) {
  // At a music volume of 50, "Menu" plays at 0.8 x 0.5 = 0.4 and "World" at 1 x 0.5 = 0.5. The
  // second "Menu" leaves no entry, and the empty name turns the music off, recorded as an empty
  // name at volume 0.
  Store({70, 50, false});
  Sound.PlayMusic("Menu");
  Sound.PlayMusic("Menu");
  Sound.PlayMusic("World");
  Sound.PlayMusic("");
  EXPECT_EQ(Output.Music, (std::vector<Played>{{"Menu", 0.4f}, {"World", 0.5f}, {"", 0.0f}}));
  EXPECT_FLOAT_EQ(Output.LastFade, 1.5f);
}

TEST_F(AudioTest, AChangeOfPlaceInTheBackgroundPlaysOnReturnAndPausingHoldsTheOutput) {
  Sound.PlayMusic("Menu");
  Sound.SetPaused(true);
  // Three changes are asked for while paused, and only the last may count on return: the output
  // must get "World" once, not the whole sequence.
  Sound.PlayMusic("World");
  Sound.PlayMusic("Menu");
  Sound.PlayMusic("World");
  EXPECT_EQ(Output.Music.size(), 1u) << "nothing starts while in the background";
  EXPECT_EQ(Sound.MusicPlace(), "World");
  Sound.SetPaused(false);
  ASSERT_EQ(Output.Music.size(), 2u);
  EXPECT_EQ(Output.Music.back().Name, "World");
  // UseOutput told the new output the state first (not paused), then each change.
  EXPECT_EQ(Output.Pauses, (std::vector<bool>{false, true, false}));
}

TEST_F(AudioTest, NewLevelsReachTheMusicPlayingAtOnce) {
  // These levels go out with the start of the music, so they are not in MusicVolumes. The two
  // later ones are: 0.8 x 0.25 = 0.2, then 0 for the mute.
  Store({70, 50, false});
  Sound.PlayMusic("Menu");
  Store({70, 25, false});
  Sound.ApplyLevels();
  Store({70, 25, true});
  Sound.ApplyLevels();
  EXPECT_EQ(Output.MusicVolumes, (std::vector<float>{0.2f, 0.0f}));
}

TEST_F(AudioTest, AnOutputInstalledLaterLoadsTheTableAndTakesUpTheMusicOfThePlace) {
  Sound.PlayMusic("World");
  RecordingAudioOutput later;
  // The new output has heard none of the earlier calls, so it must be given both the table and the
  // current music as it is installed, with no new PlayMusic.
  Sound.UseOutput(&later);
  EXPECT_EQ(later.Loads, 1);
  ASSERT_EQ(later.Music.size(), 1u);
  EXPECT_EQ(later.Music[0].Name, "World");
}

TEST_F(AudioTest, OnlyTheLastAskedCuesAreKept) {
  // Five more cues are asked for than the list may hold, so the oldest have to make room for the
  // newest.
  for (size_t i = 0; i < Audio::MaxAsked + 5; ++i) Sound.PlayCue(i % 2 ? "Tap" : "Craft");
  const std::vector<std::string> asked = Sound.TakeAsked();
  ASSERT_EQ(asked.size(), Audio::MaxAsked);
  EXPECT_EQ(asked.back(), "Craft");  // the last of MaxAsked + 5 (an even count)
}

}  // namespace
}  // namespace engine
