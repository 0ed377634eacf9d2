// One section of the art contact sheet: a header and the pictures under it. Sections follow the folders of
// Sprites/, so a new picture or a new folder shows with no change here. The items' folder also holds the slot
// frames: the pictures there not named after an item (item names are upper case), which join the pictures at
// the root of Sprites/ (the experience bars).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools::art {

struct SpriteSection {
  std::string Title;
  std::vector<std::string> Paths;  // resource paths ("Sprites/Items/WOOD"), numbers in names in numeric order

  // Every SVG under resourcesRoot/Sprites in its section: the known folders first, in the sheet's order, then
  // any other folder under its own path, alphabetically. Throws std::runtime_error when there is no such folder.
  static std::vector<SpriteSection> Collect(const std::filesystem::path& resourcesRoot);
};

}  // namespace tools::art
