/*
 * Lays out sprites on one tall sheet and paints it to a PNG. The constructor does all the layout:
 * a titled band and labelled pictures for each section, then all pictures again in small cells
 * without names. Bands and rows are stacked downward through Bottom, which each step moves on and
 * which finally gives the sheet's height. Save only draws the stored rectangles, fitting each name
 * to its box as it goes. A picture that cannot be read or drawn stops the work with an exception.
 */
#include "tools/art/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/sdl/glyph_cache.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/texture_cache.h"

namespace tools::art {

namespace {

using engine::sdl::Rgba;

// Exactly twelve columns of 128 plus a gap of 8. Small cells, 54 apart, fit thirty times with 12
// pixels over.
constexpr int SheetWidth = 1632;
constexpr float DesignSize = 128;  // the size every picture is drawn for; an item fills it
constexpr float ColumnGap = 8;
constexpr float SmallCell = 48;
constexpr float SmallGap = 6;
constexpr float BandHeight = 32;
constexpr float BandGap = 8;  // below a band, before its first row
constexpr float LabelGap = 2;  // between a picture and its name
constexpr float LabelHeight = 32;  // two lines of a name broken in two
constexpr float LabelInset = 6;  // keeps neighbouring names apart
constexpr float RowGap = 8;
constexpr int TitleSize = 20;
constexpr int LabelSize = 13;
constexpr int OneLineSize = 12;
constexpr int SmallestLabelSize = 9;
constexpr engine::TextAlignment LabelAlignment{engine::HorizontalAlignment::Center, engine::VerticalAlignment::Top};

constexpr Rgba Background{0x4A, 0x45, 0x40, 255};
constexpr Rgba BandColour{0x2E, 0x2A, 0x26, 255};
constexpr engine::Color TitleColour{1.0f, 0.965f, 0.878f, 1};  // #FFF6E0, the header's text
constexpr engine::Color LabelColour{0.88f, 0.85f, 0.80f, 1};

// Keeps the file extension. Without a slash, npos + 1 wraps to 0 and the whole path is returned.
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The name in the largest size that fits the box's width: on one line down to OneLineSize, else broken after the
// underscore that best halves it, down to SmallestLabelSize.
std::vector<engine::TextRun> FittedLabel(const std::string& name, const SDL_FRect& box,
                                         engine::sdl::GlyphCache& glyphs) {
  // Only the width is tested; the height of the box plays no part in choosing a size.
  auto fits = [&](const std::vector<engine::TextRun>& runs) {
    return engine::sdl::TextLayout::Arrange(runs, box, LabelAlignment, false, glyphs).Width <= box.w;
  };
  std::vector<engine::TextRun> runs{{name, LabelColour, false, false, LabelSize}};
  for (; runs[0].Size >= OneLineSize; --runs[0].Size) {
    if (fits(runs)) return runs;
  }
  // Distance from the middle, doubled to stay clear of halves. In "big_red_axe", 11 long, the
  // underscores at 3 and 7 score 5 and 3, so the break comes after "big_red_".
  auto offCentre = [&](size_t at) { return std::abs(2 * static_cast<double>(at) - static_cast<double>(name.size())); };
  size_t cut = std::string::npos;
  // An underscore at the very end is passed over, since it would leave the second line empty. On a
  // tie the earlier one stays.
  for (size_t at = name.find('_'); at != std::string::npos && at + 1 < name.size(); at = name.find('_', at + 1)) {
    if (cut == std::string::npos || offCentre(at) < offCentre(cut)) cut = at;
  }
  if (cut != std::string::npos) runs[0].Text = name.substr(0, cut + 1) + "\n" + name.substr(cut + 1);
  // Starts from the full size again, as the broken lines are shorter. It stops at the smallest
  // size even if the name is still too wide, and a name without a usable underscore shrinks on one
  // line.
  for (runs[0].Size = LabelSize; runs[0].Size > SmallestLabelSize && !fits(runs);) --runs[0].Size;
  return runs;
}

}  // namespace

ContactSheet::ContactSheet(const std::vector<SpriteSection>& sections) {
  // One pixel is enough: the target only supplies the renderer that the texture cache needs to
  // measure pictures.
  engine::sdl::OffscreenTarget probe(1, 1);
  engine::sdl::TextureCache sizes(probe.Renderer());
  auto naturalSizes = [&](const std::vector<std::string>& paths) {
    std::vector<SDL_Point> natural;
    for (const std::string& path : paths) {
      std::optional<SDL_Point> size = sizes.NaturalSize(path);
      if (!size) throw std::runtime_error("The picture " + path + " cannot be read");
      natural.push_back(*size);
    }
    return natural;
  };

  std::vector<std::string> everything;
  std::vector<SDL_Point> everythingNatural;
  for (const SpriteSection& section : sections) {
    std::vector<SDL_Point> natural = naturalSizes(section.Paths);
    AddBand(section.Title);
    AddPictures(section.Paths, natural, {DesignSize, ColumnGap, true});
    // Paths and sizes are collected in step, so the last grid can reuse the measurements.
    everything.insert(everything.end(), section.Paths.begin(), section.Paths.end());
    everythingNatural.insert(everythingNatural.end(), natural.begin(), natural.end());
  }
  AddBand("Everything at " + std::to_string(static_cast<int>(SmallCell)) + " px");
  AddPictures(everything, everythingNatural, {SmallCell, SmallGap, false});
}

int ContactSheet::Width() const { return SheetWidth; }

// Rounded up so that a fractional last row is not cut off.
int ContactSheet::Height() const { return static_cast<int>(std::ceil(Bottom)); }

void ContactSheet::AddBand(const std::string& title) {
  // The band takes the current Bottom as its top, so it must be added before the pictures it
  // heads.
  Bands.push_back({title, {0, Bottom, SheetWidth, BandHeight}});
  Bottom += BandHeight + BandGap;
}

void ContactSheet::AddPictures(const std::vector<std::string>& paths, const std::vector<SDL_Point>& natural,
                               const Grid& grid) {
  const float pitch = grid.Cell + grid.Gap;
  const int columns = static_cast<int>(SheetWidth / pitch);
  // The last column needs no gap after it: 12 * 136 - 8 = 1624.
  const float widest = pitch * static_cast<float>(columns) - grid.Gap;
  // Centres the columns: 0 for the large grid, 6 for the small one.
  const float left = (SheetWidth - pitch * static_cast<float>(columns)) / 2;
  size_t rowStart = Pictures.size();
  int column = 0;
  float rowHeight = 0;
  // Centres the row's pictures on one line and sets their names under the tallest.
  auto closeRow = [&] {
    for (size_t i = rowStart; i < Pictures.size(); ++i) {
      Picture& picture = Pictures[i];
      // The vertical position waits until the row is complete, because the tallest picture is not
      // known earlier.
      picture.Rect.y = Bottom + (rowHeight - picture.Rect.h) / 2;
      if (grid.Labelled) {
        picture.LabelRect.y = Bottom + rowHeight + LabelGap;
        picture.LabelRect.h = LabelHeight;
      }
    }
    Bottom += rowHeight + (grid.Labelled ? LabelHeight + RowGap : grid.Gap);
    rowStart = Pictures.size();
    column = 0;
    rowHeight = 0;
  };

  for (size_t i = 0; i < paths.size(); ++i) {
    // Large cells show pictures at natural size, small ones at 48 / 128 = 0.375. A picture wider
    // than the sheet's columns is shrunk to fit them, so its span does not exceed a row.
    const float scale = std::min(grid.Cell / DesignSize, widest / static_cast<float>(natural[i].x));
    const float width = static_cast<float>(natural[i].x) * scale;
    const float height = static_cast<float>(natural[i].y) * scale;
    // A picture may take several columns: 300 pixels at a pitch of 136 take three.
    const int span = std::max(1, static_cast<int>(std::ceil(width / pitch)));
    if (column + span > columns) closeRow();
    const float spanLeft = left + pitch * static_cast<float>(column);
    const float spanWidth = pitch * static_cast<float>(span);
    // Both y values are placeholders until closeRow sets them. A label height left at 0 tells Save
    // to draw no name.
    Pictures.push_back({paths[i], {spanLeft + (spanWidth - width) / 2, 0, width, height}, {spanLeft, 0, spanWidth, 0}});
    rowHeight = std::max(rowHeight, height);
    column += span;
  }
  // Closes a last row that is only partly filled. With no pictures, Bottom stays where it was.
  if (column > 0) closeRow();
}

void ContactSheet::Save(const std::filesystem::path& file) const {
  // The target comes first because the caches and the painter use its renderer and must be
  // destroyed before it.
  engine::sdl::OffscreenTarget target(Width(), Height());
  engine::sdl::TextureCache textures(target.Renderer());
  engine::sdl::GlyphCache glyphs(target.Renderer(), engine::sdl::GlyphCache::FontFiles::Default());
  engine::sdl::Painter painter(target.Renderer(), textures, glyphs);
  painter.BeginFrame(Background);

  const engine::TextAlignment titleAlignment{engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle};
  for (const Band& band : Bands) {
    painter.FillRect(band.Rect, BandColour);
    const std::vector<engine::TextRun> title{{band.Title, TitleColour, true, false, TitleSize}};
    painter.DrawText(title, {band.Rect.x + 10, band.Rect.y, band.Rect.w - 20, band.Rect.h}, titleAlignment, false);
  }
  for (const Picture& picture : Pictures) {
    // Throwing here leaves before SavePng, so no incomplete sheet is written.
    if (!painter.DrawSprite(picture.Path, picture.Rect)) {
      throw std::runtime_error("The picture " + picture.Path + " cannot be drawn");
    }
    if (picture.LabelRect.h > 0) {
      // The inset comes off both sides: a label over one column of 136 has 124 to fill. The same
      // box is used for fitting and drawing, so the measured size holds.
      const SDL_FRect box{picture.LabelRect.x + LabelInset, picture.LabelRect.y, picture.LabelRect.w - 2 * LabelInset,
                         picture.LabelRect.h};
      painter.DrawText(FittedLabel(NameOf(picture.Path), box, glyphs), box, LabelAlignment, false);
    }
  }
  target.SavePng(file);
}

}  // namespace tools::art
