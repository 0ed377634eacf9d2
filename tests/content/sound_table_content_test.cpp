// The shipped sound table: it reads, every file it names is there and is OGG Vorbis, every sound file under
// assets/Audio is in it, so none is made or shipped for nothing, and it holds every cue and loop the game asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/cue_table.h"
#include "game/core/sound_cues.h"

namespace engine {
namespace {

const std::filesystem::path AudioFolder = std::filesystem::path(TIERLANDS_ASSETS_DIR) / "Audio";

TEST(SoundTableContent, EveryEntryNamesAnOggFileAndEveryFileIsNamed) {
  base::Result<CueTable> table = CueTable::Load(std::filesystem::path(TIERLANDS_ASSETS_DIR) / CueTable::Resource);
  ASSERT_TRUE(table) << table.Error().ToString();
  EXPECT_FALSE(table.Value().Cues().empty());
  EXPECT_FALSE(table.Value().Music().empty());
  std::set<std::filesystem::path> named;
  for (const auto* group : {&table.Value().Cues(), &table.Value().Music()}) {
    for (const auto& [name, entry] : *group) {
      std::ifstream file(entry.File, std::ios::binary);
      char magic[4] = {};
      file.read(magic, 4);
      EXPECT_EQ(std::string(magic, 4), "OggS") << name << ": " << entry.File;
      named.insert(entry.File.lexically_normal());
    }
  }
  for (const auto& file : std::filesystem::recursive_directory_iterator(AudioFolder)) {
    if (file.path().extension() != ".ogg") continue;
    EXPECT_TRUE(named.contains(file.path().lexically_normal())) << file.path() << " is in no entry of the table";
  }
}

TEST(SoundTableContent, HoldsEveryCueAndLoopTheGameAsksFor) {
  base::Result<CueTable> table = CueTable::Load(std::filesystem::path(TIERLANDS_ASSETS_DIR) / CueTable::Resource);
  ASSERT_TRUE(table) << table.Error().ToString();
  for (std::string_view cue : game::SoundCues::All()) EXPECT_NE(table.Value().FindCue(cue), nullptr) << cue;
  EXPECT_NE(table.Value().FindCue(table.Value().PressCue()), nullptr) << "every press is heard";
  for (const char* place : {"Menu", "World", "City", "Dungeon"})
    EXPECT_NE(table.Value().FindMusic(place), nullptr) << place;
}

}  // namespace
}  // namespace engine
