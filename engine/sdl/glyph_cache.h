// Glyphs of the game's font as white textures, tinted when drawn, by code point and face. Fonts are
// rasterized at the output's pixel scale so text stays sharp on high-density screens; every measure it gives
// is in logical pixels.
#pragma once

#include <filesystem>
#include <map>
#include <tuple>

#include "engine/sdl/font_face.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

struct Glyph {
  SDL_Texture* Texture = nullptr;  // nullptr for a glyph with no ink (a space)
  float Advance = 0;               // pen movement after the glyph
  float OffsetX = 0;               // where the texture starts from the pen: below 0 for ink left of the pen
  float Width = 0;                 // the texture's size: a box from the font's top line, Advance-wide or more
  float Height = 0;
};

struct FontMetrics {
  float Ascent = 0;      // from the top of a line to its baseline
  float LineHeight = 0;  // from one baseline to the next
};

class GlyphCache {
 public:
  struct FontFiles {
    std::filesystem::path Regular;
    std::filesystem::path Bold;
    // DejaVu Sans from the system's fonts: wide coverage, French accents included.
    static FontFiles Default();
  };

  // Throws std::runtime_error naming a font file that does not exist.
  GlyphCache(SDL_Renderer* renderer, FontFiles files);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Output pixels per logical pixel; glyphs of another scale are made anew.
  void SetScale(float outputPixelsPerLogicalPixel);

  // Italic is the regular or bold face slanted.
  const Glyph& Get(char32_t codePoint, FontFace face);
  float Kerning(char32_t previous, char32_t next, FontFace face);
  FontMetrics Metrics(FontFace face);

 private:
  TTF_Font* Font(FontFace face);
  // The face at the output's pixel scale.
  FontFace PixelFace(FontFace face) const;

  SDL_Renderer* Renderer;
  FontFiles Files;
  float Scale = 1;
  std::map<FontFace, TTF_Font*> Fonts;                     // by pixel face
  std::map<std::tuple<char32_t, FontFace>, Glyph> Glyphs;  // by code point and pixel face
};

}  // namespace engine::sdl
