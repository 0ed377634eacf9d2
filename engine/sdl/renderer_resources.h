// Everything drawing needs on one SDL renderer: the texture cache, the glyph cache and the painter over them,
// which measures the interface's texts for as long as these live.
#pragma once

#include "engine/sdl/glyph_cache.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/texture_cache.h"

struct SDL_Renderer;

namespace engine::sdl {

class RendererResources {
 public:
  // Throws std::runtime_error when the game's font is missing.
  explicit RendererResources(SDL_Renderer* renderer, GlyphCache::FontFiles fonts = GlyphCache::FontFiles::Default())
      : Textures(renderer), Glyphs(renderer, std::move(fonts)), ThePainter(renderer, Textures, Glyphs) {
    TextMeasure::Install(&ThePainter);
  }
  ~RendererResources() {
    if (TextMeasure::Current() == &ThePainter) TextMeasure::Install(nullptr);
  }
  RendererResources(const RendererResources&) = delete;
  RendererResources& operator=(const RendererResources&) = delete;

  Painter& GetPainter() { return ThePainter; }

 private:
  TextureCache Textures;
  GlyphCache Glyphs;
  Painter ThePainter;
};

}  // namespace engine::sdl
