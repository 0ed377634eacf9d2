/*
 * Checks how picture paths without an extension are resolved to files under a root folder, and
 * that changing the root discards earlier answers. The root is shared by the whole process, so the
 * fixture points it at the test pictures and puts the previous one back after each test.
 */
#include "engine/platform/resources.h"

#include <gtest/gtest.h>

#include "tests/game/support/temp_folder.h"

namespace engine {
namespace {

// The base folder comes from a macro set by the build, so the tests do not depend on the working
// directory.
const std::filesystem::path Fixtures = std::filesystem::path(TIERLANDS_TEST_FIXTURES) / "engine/platform/resources";

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Previous = Resources::Root();
    Resources::SetRoot(Fixtures);
  }
  void TearDown() override { Resources::SetRoot(Previous); }
  std::filesystem::path Previous;
};

TEST_F(ResourcesTest, APictureIsAPngOrAnSvgUnderTheRoot) {
  const struct {
    const char* Path;
    std::optional<const char*> File;
  } cases[] = {
      {"Sprites/Items/T1_WOOD", "Sprites/Items/T1_WOOD.png"},
      {"Sprites/Items/T1_SEED", "Sprites/Items/T1_SEED.svg"},
      {"Sprites/Items/Both", "Sprites/Items/Both.png"},
      {"Sprites/Items/T9_WOOD", std::nullopt},
      {"Sprites/Items/T1_WOOD.png", std::nullopt},  // paths carry no extension
      {"Sprites/Items/Folder", std::nullopt},       // a folder named like a picture is not one
      {"", std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Path);
    std::optional<Sprite> sprite = Resources::LoadSprite(row.Path);
    // This must be an ASSERT: if only one side had a value, the code below could read an empty
    // optional.
    ASSERT_EQ(sprite.has_value(), row.File.has_value());
    if (sprite) {
      EXPECT_EQ(sprite->Path, row.Path);
      EXPECT_EQ(sprite->File, Fixtures / *row.File);
    }
    EXPECT_EQ(Resources::LoadSprite(row.Path), sprite) << "a second look gives the same answer";
  }
}

TEST_F(ResourcesTest, ChangingTheRootForgetsWhatWasFound) {
  tierlands::testing::TempFolder other;
  other.Write("Sprites/Only.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  EXPECT_TRUE(Resources::LoadSprite("Sprites/Items/T1_WOOD"));
  // Both a hit and a miss are looked up before the root changes. Afterwards the two answers must
  // swap, so neither may be remembered across SetRoot.
  EXPECT_FALSE(Resources::LoadSprite("Sprites/Only"));
  Resources::SetRoot(other.Path());
  EXPECT_FALSE(Resources::LoadSprite("Sprites/Items/T1_WOOD"));
  EXPECT_EQ(Resources::LoadSprite("Sprites/Only"), (Sprite{"Sprites/Only", other / "Sprites/Only.svg"}));
}

}  // namespace
}  // namespace engine
