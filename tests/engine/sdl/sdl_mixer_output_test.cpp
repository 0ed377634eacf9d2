// The SDL mixer as the game's output, on SDL's disk driver: what it mixes is written to a file the test reads,
// as fast as the driver may write it.
#include "engine/sdl/sdl_mixer_output.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/platform/error_log.h"
#include "engine/platform/resources.h"

namespace engine::sdl {
namespace {

// One second of output taken as 44.1 kHz stereo 16-bit samples: 44100 * 2 * 2 = 176400 bytes.
// Waits are counted in bytes of the file, not in time, because the driver writes faster than real
// time.
constexpr size_t BytesPerSecond = 44100 * 2 * sizeof(int16_t);

// The tests that listen note the file's length with Written(), start a sound, let MixedUntil()
// wait for a stretch beyond that mark and take the Peak() from the mark on. The others ask
// SDL_mixer about the state of the channels directly.
class SdlMixerOutputTest : public ::testing::Test {
 protected:
  // The environment must be set before Open(), since SDL reads the driver's name and settings when
  // audio starts. The log is emptied first so that a test finds only entries made since.
  void SetUp() override {
    ErrorLog::SetEchoToStderr(false);
    ErrorLog::TakeRecent();
    // Process id and test name keep tests running side by side out of each other's files.
    Mixed = std::filesystem::temp_directory_path() /
            ("tierlands-mixed-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", Mixed.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "2", 1);  // milliseconds a buffer: faster than real time
    base::Result<CueTable> table = CueTable::Load(std::filesystem::path(TIERLANDS_ASSETS_DIR) / CueTable::Resource);
    ASSERT_TRUE(table) << table.Error().ToString();
    Table = std::move(table.Value());
    base::Result<std::unique_ptr<SdlMixerOutput>> opened = SdlMixerOutput::Open();
    ASSERT_TRUE(opened) << opened.Error().ToString();
    Output = std::move(opened.Value());
    Output->Load(Table);
  }
  void TearDown() override {
    Output.reset();
    std::filesystem::remove(Mixed);
  }

  // Waits until the driver has written at least bytes in all, and returns the samples written so far.
  std::vector<int16_t> MixedUntil(size_t bytes) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      std::error_code error;
      // On failure file_size returns the largest possible value, which would pass the comparison;
      // the error check keeps a file that does not exist yet from ending the wait.
      if (std::filesystem::file_size(Mixed, error) >= bytes && !error) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Reading starts at the beginning of the file, so a byte offset divided by two is an index
    // into the result. After a timeout the result is cut to what was read, not padded with zeros
    // that would look like silence.
    std::ifstream in(Mixed, std::ios::binary);
    std::vector<int16_t> samples(bytes / sizeof(int16_t));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
    samples.resize(static_cast<size_t>(in.gcount()) / sizeof(int16_t));
    return samples;
  }
  size_t Written() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(Mixed, error);
    return error ? 0 : size;
  }
  // Widening to int first lets -32768 have an absolute value. If from is at or past the end, the
  // result is 0.
  static int Peak(const std::vector<int16_t>& samples, size_t from) {
    int peak = 0;
    for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
  }

  std::filesystem::path Mixed;
  CueTable Table;
  std::unique_ptr<SdlMixerOutput> Output;
};

TEST_F(SdlMixerOutputTest, ACueIsHeardAtTheVolumeAskedFor) {
  const size_t start = Written();
  Output->PlayCue(*Table.FindCue("Victory"), 1.0f);
  const int loud = Peak(MixedUntil(start + 3 * BytesPerSecond), start / sizeof(int16_t));
  EXPECT_GT(loud, 8000) << "Victory peaks near -4 dBFS";

  const size_t later = Written();
  Output->PlayCue(*Table.FindCue("Victory"), 0.25f);
  const int soft = Peak(MixedUntil(later + 3 * BytesPerSecond), later / sizeof(int16_t));
  // A quarter of the volume should give about a quarter of the peak, with room for rounding and
  // mixing: for a loud peak of 16000, anything between 2000 and 5333 passes.
  EXPECT_GT(soft, loud / 8);
  EXPECT_LT(soft, loud / 3) << "a quarter of the volume";
}

TEST_F(SdlMixerOutputTest, PausingHoldsEverySoundAndResumingLetsThemGoOn) {
  Output->PlayMusic(Table.FindMusic("Menu"), 1.0f, 0.0f);
  const size_t start = Written();
  ASSERT_GT(Peak(MixedUntil(start + BytesPerSecond), start / sizeof(int16_t)), 500) << "the loop plays";

  Output->SetPaused(true);
  // A cue started during the pause must be held as well, and a second pause must not upset the
  // first.
  Output->PlayCue(*Table.FindCue("Victory"), 1.0f);
  Output->SetPaused(true);
  // The buffers mixed before the pause may still be on their way: a few of them later, only silence.
  const size_t paused = Written() + 4 * 4096;
  // The wait relies on the driver writing on while paused. The peak must be exactly 0, so neither
  // the loop nor the cue may leak through.
  EXPECT_EQ(Peak(MixedUntil(paused + BytesPerSecond), paused / sizeof(int16_t)), 0);

  Output->SetPaused(false);
  const size_t resumed = Written();
  EXPECT_GT(Peak(MixedUntil(resumed + BytesPerSecond), resumed / sizeof(int16_t)), 500);
}

TEST_F(SdlMixerOutputTest, ANewPlaceFadesInOnAnotherLoopChannelWhileTheOldFadesOut) {
  Output->PlayMusic(Table.FindMusic("Menu"), 0.5f, 1.5f);
  const int first = Output->CurrentMusicChannel();
  EXPECT_EQ(Mix_FadingChannel(first), MIX_FADING_IN);
  // The loop fades in on SDL's clock, a step at each buffer mixed: once it is audible it can fade out.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  MixedUntil(Written() + 4 * 4096);
  Output->PlayMusic(Table.FindMusic("World"), 0.5f, 1.5f);
  const int second = Output->CurrentMusicChannel();
  ASSERT_NE(first, second);
  EXPECT_EQ(Mix_FadingChannel(first), MIX_FADING_OUT);
  EXPECT_EQ(Mix_FadingChannel(second), MIX_FADING_IN);
  EXPECT_TRUE(Mix_Playing(first) && Mix_Playing(second)) << "both sound during the crossfade";

  // The second loop is still fading in here; no music with a fade of zero must end it at once.
  Output->PlayMusic(nullptr, 0.0f, 0.0f);
  EXPECT_FALSE(Mix_Playing(second)) << "no place, no music";
}

TEST_F(SdlMixerOutputTest, AQuickWayBackLetsTheLoopFadingOutFinishItsFade) {
  Output->PlayMusic(Table.FindMusic("World"), 0.5f, 0.0f);
  const int world = Output->CurrentMusicChannel();
  Output->PlayMusic(Table.FindMusic("Dungeon"), 0.5f, 1.5f);  // a screen that sends the player straight back
  Output->PlayMusic(Table.FindMusic("World"), 0.5f, 1.5f);
  // World's first channel is still fading out, so its return needs another one.
  EXPECT_NE(Output->CurrentMusicChannel(), world);
  EXPECT_EQ(Mix_FadingChannel(world), MIX_FADING_OUT) << "the loop heard goes on fading, never cut";
  EXPECT_EQ(Mix_FadingChannel(Output->CurrentMusicChannel()), MIX_FADING_IN);
}

TEST_F(SdlMixerOutputTest, ALoopLeftBeforeItsFadeInIsHeardStopsInsteadOfPlayingOn) {
  Output->PlayMusic(Table.FindMusic("Menu"), 0.5f, 1.5f);
  const int first = Output->CurrentMusicChannel();
  Output->PlayMusic(Table.FindMusic("World"), 0.5f, 1.5f);
  // Unlike in the crossfade test, nothing waits between the two calls, so the first loop has not
  // become audible and is expected to stop without a fade out.
  EXPECT_FALSE(Mix_Playing(first));
  EXPECT_TRUE(Mix_Playing(Output->CurrentMusicChannel()));
}

TEST_F(SdlMixerOutputTest, CuesTakeTheirOwnChannelsAndNeverTheLoops) {
  Output->PlayMusic(Table.FindMusic("World"), 0.5f, 0.0f);
  const int loop = Output->CurrentMusicChannel();
  // Four cues more than there are channels: the surplus must not take the loop's channel or raise
  // the count.
  for (int i = 0; i < SdlMixerOutput::CueChannels + 4; ++i) Output->PlayCue(*Table.FindCue("Victory"), 0.5f);
  EXPECT_EQ(Mix_Playing(-1), SdlMixerOutput::CueChannels + 1) << "every cue channel busy, and the loop";
  EXPECT_TRUE(Mix_Playing(loop));
  EXPECT_EQ(Mix_FadingChannel(loop), MIX_NO_FADING);
}

TEST_F(SdlMixerOutputTest, AFileThatCannotBeLoadedIsLoggedAndStaysSilent) {
  const std::filesystem::path file = Mixed.string() + ".json";
  std::ofstream(file) << R"({ "cues": { "Gong": { "file": "no-such-gong.ogg" } }, "music": {} })";
  base::Result<CueTable> table = CueTable::Load(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(table) << table.Error().ToString();
  // The table itself loads, though its sound file does not exist; the failure shows only when the
  // output loads the sounds.
  Output->Load(table.Value());
  const std::vector<std::string> log = ErrorLog::TakeRecent();
  // One entry in all also means that loading the game's own table in SetUp logged nothing.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Sound 'Gong' is silent"), std::string::npos) << log[0];
  Output->PlayCue(*table.Value().FindCue("Gong"), 1.0f);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace engine::sdl
