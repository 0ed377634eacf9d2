// The app's resources as the sample screens need them, for the life of the object: the screens of scenes/
// beside the game's own pictures, in a folder of their own that becomes the resources' root.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/resources.h"

namespace engine::sdl::testing {

class SampleResources {
 public:
  SampleResources() : PreviousRoot(Resources::Root()) {
    Root = std::filesystem::temp_directory_path() / ("tierlands-samples-" + std::to_string(getpid()));
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root);
    std::filesystem::create_directory_symlink(
        std::filesystem::path(TIERLANDS_TEST_FIXTURES).parent_path() / "engine" / "sdl" / "scenes", Root / "Scenes");
    std::filesystem::create_directory_symlink(PreviousRoot / "Sprites", Root / "Sprites");
    Resources::SetRoot(Root);
  }
  ~SampleResources() {
    Resources::SetRoot(PreviousRoot);
    std::filesystem::remove_all(Root);
  }
  SampleResources(const SampleResources&) = delete;
  SampleResources& operator=(const SampleResources&) = delete;

  // A folder for a test's own files, removed with the rest.
  std::filesystem::path Scratch() const { return Root / "scratch"; }

 private:
  std::filesystem::path PreviousRoot;
  std::filesystem::path Root;
};

}  // namespace engine::sdl::testing
