// The app's resources by path: pictures ("Sprites/Items/T1_WOOD") and templates ("Prefabs/Loader").
// A path names a file under the assets folder without its extension; a picture is a .png or an .svg there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A picture known to exist among the resources; the front end turns it into a texture when drawn.
struct Sprite {
  std::string Path;            // resource path, as the game asked for it
  std::filesystem::path File;  // the file behind it
  bool operator==(const Sprite&) const = default;
};

class Resources {
 public:
  // The folder that holds Sprites/, Prefabs/, Scenes/, ...: the build's assets folder until changed.
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);
  // The picture at path (the .png when both exist), or none when the resources hold no picture there. The
  // answer for a path is looked up once and remembered until the root changes. Main thread only.
  static std::optional<Sprite> LoadSprite(std::string_view path);
};

}  // namespace engine
