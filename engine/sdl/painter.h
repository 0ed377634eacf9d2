// The drawing calls of the front end over one SDL renderer, in logical pixels (720 x 1280, y down): filled
// rects, pictures by resource path tinted and faded, pictures stretched with fixed corners, styled text, and a
// stack of clipping rects. The same calls draw to a window and, offscreen, to a picture. It is also the
// interface's TextMeasure while its RendererResources live: a field's caret goes where its glyphs are drawn.
#pragma once

#include <SDL_rect.h>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/glyph_cache.h"
#include "engine/sdl/render_list.h"
#include "engine/sdl/rgba.h"
#include "engine/sdl/text_layout.h"
#include "engine/ui/text_measure.h"
#include "engine/sdl/texture_cache.h"

struct SDL_Renderer;

namespace engine::sdl {

class Painter : public TextMeasure {
 public:
  Painter(SDL_Renderer* renderer, TextureCache& textures, GlyphCache& glyphs);

  // Starts a frame: clears to colour and reads the output's pixel scale (it changes when a window resizes).
  void BeginFrame(Rgba colour);
  // A whole frame: BeginFrame with its background, then every command in order. Clips left open are closed.
  void Draw(const RenderList& frame);

  void FillRect(const SDL_FRect& rect, Rgba colour);
  // The picture at path stretched over rect, multiplied by tint (its alpha fades the picture), turned
  // clockwise by rotationDegrees about the rect's centre. A picture drawn upright into a rect of other
  // proportions (a panel, a button, a bar) keeps its corners at its own size, at most, and stretches its
  // edges and middle instead of squashing its frame. Returns false when there is no such picture.
  bool DrawSprite(std::string_view path, const SDL_FRect& rect, Rgba tint = OpaqueWhite, float rotationDegrees = 0);
  // The picture with its corners kept at corner x corner logical pixels and its edges and middle stretched,
  // for frames and panels of any size.
  bool DrawSlicedSprite(std::string_view path, const SDL_FRect& rect, float corner, Rgba tint = OpaqueWhite);
  // Lays the text out in rect (see TextLayout) and draws it; returns the layout.
  TextLayout DrawText(std::span<const TextRun> runs, const SDL_FRect& rect, TextAlignment alignment, bool wrap);
  // The text grown by grow (the player's text size) as far as rect leaves room: the largest size, from grow
  // down to the text's own in steps of GrowStep, at which it fits the rect, less GrowMargin at its left and
  // right, without cutting a word; its own size when none larger fits. The margin keeps a grown label off
  // the outline and rounded ends of its button, and off its neighbours.
  TextLayout DrawGrownText(std::span<const TextRun> runs, const SDL_FRect& rect, TextAlignment alignment, bool wrap,
                           float grow);
  // The growth each size group of the frame's texts shares: the smallest at which every one of its texts fits
  // (GrownFactor).
  std::map<std::string, float> GroupGrowths(const RenderList& frame);
  // The factor DrawGrownText grows the text by: from grow down in steps of GrowStep, the first that fits; 1
  // when none does, or below 1 (to ShrinkFloor at least) when a word, or a line that may not wrap, is wider than
  // the box at its own size.
  float GrownFactor(std::span<const TextRun> runs, const SDL_FRect& rect, TextAlignment alignment, bool wrap,
                    float grow);
  // The layout DrawGrownText draws, without drawing it.
  TextLayout GrownLayout(std::span<const TextRun> runs, const SDL_FRect& rect, TextAlignment alignment, bool wrap,
                         float grow);
  // The glyphs' pen positions of style on one line in box at the player's text size, and the end of the last.
  std::vector<float> CharacterEdges(const TextRun& style, const ScreenRect& box, TextAlignment alignment) override;
  static constexpr float GrowStep = 0.05f;
  static constexpr float GrowMargin = 16;
  static constexpr float ShrinkFloor = 0.6f;

  // Drawing is limited to the intersection of every rect pushed and not yet popped.
  void PushClip(const SDL_FRect& rect);
  void PopClip();

  float Scale() const { return OutputScale; }

 private:
  void ApplyClip();
  void DrawGlyphs(const TextLayout& layout);
  // The nearest logical position on a whole output pixel.
  float Snap(float logical) const;
  SDL_Texture* Texture(std::string_view path, float width, float height, Rgba tint);

  SDL_Renderer* Renderer;
  TextureCache& Textures;
  GlyphCache& Glyphs;
  std::vector<SDL_Rect> Clips;
  float OutputScale = 1;
};

}  // namespace engine::sdl
