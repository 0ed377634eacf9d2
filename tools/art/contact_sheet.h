// The art contact sheet: each section under a header band, its pictures at their 128 px design size with their
// names under them (wide pictures span columns and keep their proportions), then every picture again at 48 px
// in a dense grid. Pictures go through the game's own texture cache and painter, and names through its font, so
// the sheet shows what the game draws.
#pragma once

#include <SDL_rect.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/sprite_section.h"

namespace tools::art {

class ContactSheet {
 public:
  // Lays the sections out; needs SDL started (engine::sdl::SdlSession). Throws std::runtime_error naming a
  // picture the loader cannot read.
  explicit ContactSheet(const std::vector<SpriteSection>& sections);

  // Draws the sheet into a PNG file; throws std::runtime_error naming a picture that cannot be drawn, or the
  // file when it cannot be written.
  void Save(const std::filesystem::path& file) const;

  int Width() const;
  int Height() const;

 private:
  struct Band {
    std::string Title;
    SDL_FRect Rect;
  };
  struct Picture {
    std::string Path;
    SDL_FRect Rect;
    SDL_FRect LabelRect;  // empty: no name shown
  };
  // How a section's pictures flow: the drawn size of a 128 px design, the space between columns and whether
  // names show. Columns fill the sheet's width.
  struct Grid {
    float Cell;
    float Gap;
    bool Labelled;
  };

  void AddBand(const std::string& title);
  // Flows the pictures at paths in rows from Bottom down, sized by natural (their design sizes).
  void AddPictures(const std::vector<std::string>& paths, const std::vector<SDL_Point>& natural, const Grid& grid);

  std::vector<Band> Bands;
  std::vector<Picture> Pictures;
  float Bottom = 0;
};

}  // namespace tools::art
