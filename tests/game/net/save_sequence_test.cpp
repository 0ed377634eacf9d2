/*
 * Checks that save numbers keep growing, even over restarts. SaveSequence keeps a run count in the
 * settings under "SaveRun" and combines it with a count of the saves in this run.
 */
#include "game/net/save_sequence.h"

#include <gtest/gtest.h>

#include "tests/game/support/temp_folder.h"

namespace game {
namespace {

using tierlands::testing::TempFolder;

TEST(SaveSequence, GrowsWithinARunAndAcrossRuns) {
  TempFolder data;
  std::vector<int64_t> numbers;
  for (int run = 0; run < 3; ++run) {
    auto settings = engine::Settings::Open(data.Path());  // a new run reads what the last one stored
    SaveSequence sequence(settings);
    for (int save = 0; save < 3; ++save) numbers.push_back(sequence.Next());
  }
  for (size_t i = 1; i < numbers.size(); ++i) EXPECT_GT(numbers[i], numbers[i - 1]) << "save " << i;
}

TEST(SaveSequence, ARunThatNeverSavesIsNotCounted) {
  TempFolder data;
  auto settings = engine::Settings::Open(data.Path());
  { SaveSequence idle(settings); }
  // The count is stored by the first Next(), not by the constructor.
  EXPECT_FALSE(settings.Has("SaveRun"));
  SaveSequence saving(settings);
  saving.Next();
  EXPECT_EQ(settings.GetInt("SaveRun"), 1);
}

TEST(SaveSequence, AStoredRunCountThatMakesNoSenseStartsFromOne) {
  TempFolder data;
  auto settings = engine::Settings::Open(data.Path());
  settings.SetInt("SaveRun", -5);
  SaveSequence sequence(settings);
  // The run sits above the low 32 bits and the save within them: run 1, save 1 is 4294967297.
  EXPECT_EQ(sequence.Next(), (int64_t{1} << 32) | 1);
}

}  // namespace
}  // namespace game
