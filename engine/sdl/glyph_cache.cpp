/*
 * Rasterizes glyphs on first use and keeps them, with their fonts, until the cache is destroyed.
 * Callers ask with a logical face; PixelFace turns it into the pixel size that keys both maps, and
 * the measures are divided by Scale on the way out. SetScale therefore belongs before the lookups
 * of a frame. Font serves Get, Kerning and Metrics alike, opening each face once.
 */
#include "engine/sdl/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::sdl {

namespace {
// Both limits are in output pixels, after scaling.
constexpr int SmallestSize = 4;
constexpr int LargestSize = 400;
}  // namespace

GlyphCache::FontFiles GlyphCache::FontFiles::Default() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

GlyphCache::GlyphCache(SDL_Renderer* renderer, FontFiles files) : Renderer(renderer), Files(std::move(files)) {
  // Checking both files here makes a missing bold font fail at the start, not at the first bold
  // text.
  for (const auto& file : {Files.Regular, Files.Bold}) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
      throw std::runtime_error("Font file not found: " + file.string() + " (install fonts-dejavu-core)");
    }
  }
}

GlyphCache::~GlyphCache() {
  // Runs while the renderer and SDL_ttf must still be up, so the cache has to be destroyed before
  // either.
  for (auto& [key, glyph] : Glyphs) {
    if (glyph.Texture != nullptr) SDL_DestroyTexture(glyph.Texture);
  }
  for (auto& [key, font] : Fonts) TTF_CloseFont(font);
}

void GlyphCache::SetScale(float outputPixelsPerLogicalPixel) {
  // Scale divides the measures, so zero or less is ignored and the last scale stays.
  if (outputPixelsPerLogicalPixel > 0) Scale = outputPixelsPerLogicalPixel;
}

FontFace GlyphCache::PixelFace(FontFace face) const {
  // Size 28 at scale 1.5 becomes 42; at scale 0.1 it rounds to 3 and is raised to 4.
  face.Size = std::clamp(static_cast<int>(std::lround(face.Size * Scale)), SmallestSize, LargestSize);
  return face;
}

TTF_Font* GlyphCache::Font(FontFace face) {
  FontFace key = PixelFace(face);
  if (auto found = Fonts.find(key); found != Fonts.end()) return found->second;
  const std::filesystem::path& file = key.Bold ? Files.Bold : Files.Regular;
  TTF_Font* font = TTF_OpenFont(file.c_str(), key.Size);
  if (font == nullptr) throw std::runtime_error("Font " + file.string() + " cannot be opened: " + TTF_GetError());
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font, 1);
  // The slant is set on the font object itself; as Italic is part of the key, upright text has its
  // own object and stays upright.
  if (key.Italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
  Fonts.emplace(key, font);
  return font;
}

// The reference stays valid while the cache lives: a std::map does not move its entries and none
// are erased earlier.
const Glyph& GlyphCache::Get(char32_t codePoint, FontFace face) {
  auto key = std::make_tuple(codePoint, PixelFace(face));
  if (auto found = Glyphs.find(key); found != Glyphs.end()) return found->second;
  TTF_Font* font = Font(face);
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  // On failure the measures stay 0, so hasInk is false and an empty glyph is cached, not tried
  // again.
  if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.Advance = static_cast<float>(advance) / Scale;
    // With minX -3 at scale 2 the texture starts 1.5 left of the pen; a positive minX gives 0.
    glyph.OffsetX = static_cast<float>(std::min(0, minX)) / Scale;
  }
  bool hasInk = maxX > minX && maxY > minY;
  SDL_Surface* surface = hasInk ? TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}) : nullptr;
  if (surface != nullptr) {
    glyph.Texture = SDL_CreateTextureFromSurface(Renderer, surface);
    glyph.Width = static_cast<float>(surface->w) / Scale;
    glyph.Height = static_cast<float>(surface->h) / Scale;
    SDL_FreeSurface(surface);
    if (glyph.Texture != nullptr) SDL_SetTextureBlendMode(glyph.Texture, SDL_BLENDMODE_BLEND);
  }
  return Glyphs.emplace(key, glyph).first->second;
}

float GlyphCache::Kerning(char32_t previous, char32_t next, FontFace face) {
  // The font answers in output pixels: -1 at scale 2 is -0.5 logical.
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(Font(face), previous, next)) / Scale;
}

FontMetrics GlyphCache::Metrics(FontFace face) {
  TTF_Font* font = Font(face);
  return {static_cast<float>(TTF_FontAscent(font)) / Scale, static_cast<float>(TTF_FontLineSkip(font)) / Scale};
}

}  // namespace engine::sdl
