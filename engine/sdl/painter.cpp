/*
 * Turns a RenderList into SDL draw calls, in list order, so later commands cover earlier ones. A
 * frame starts by reading the renderer's output scale, which then decides how large textures and
 * glyphs are rasterized and where edges snap to whole pixels. Text is laid out first, at a size
 * grown or shrunk to suit its box, and only then drawn glyph by glyph. Clip commands work on a
 * stack whose top is what SDL clips to. Rects are in logical pixels throughout; the caches hold
 * textures in output pixels.
 */
#include "engine/sdl/painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/text_scale.h"

namespace engine::sdl {

namespace {
// Rects whose proportions differ from the picture's by less than this factor simply stretch it.
constexpr float SameShape = 1.15f;
}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextureCache& textures, GlyphCache& glyphs)
    : Renderer(renderer), Textures(textures), Glyphs(glyphs) {}

void Painter::BeginFrame(Rgba colour) {
  Clips.clear();
  ApplyClip();
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(Renderer, &scaleX, &scaleY);
  // One scale serves both axes, and the larger is taken so that neither is rasterized too small: 2
  // across and 1.5 down gives 2.
  OutputScale = std::max(scaleX, scaleY);
  Glyphs.SetScale(OutputScale);
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Renderer, colour.R, colour.G, colour.B, colour.A);
  SDL_RenderClear(Renderer);
}

// Finds the smallest factor among the texts of each SizeGroup, so that one tight label holds back
// its whole group: members that could take 1.3 and 1.1 are both given 1.1. Texts with no group are
// left out and keep their own Grow.
std::map<std::string, float> Painter::GroupGrowths(const RenderList& frame) {
  std::map<std::string, float> growths;
  for (const DrawCommand& command : frame.Commands) {
    const auto* text = std::get_if<TextCommand>(&command);
    if (!text || text->SizeGroup.empty()) continue;
    const float factor = GrownFactor(text->Runs, text->Rect, text->Alignment, text->Wrap, text->Grow);
    auto [found, added] = growths.emplace(text->SizeGroup, factor);
    if (!added) found->second = std::min(found->second, factor);
  }
  return growths;
}

void Painter::Draw(const RenderList& frame) {
  BeginFrame(frame.Background);
  // Must follow BeginFrame, which sets the glyph scale these measurements use, and must come
  // before the first command is drawn, since a later text can lower the factor of an earlier one
  // in its group.
  const std::map<std::string, float> growths = GroupGrowths(frame);
  for (const DrawCommand& command : frame.Commands) {
    if (const auto* fill = std::get_if<FillCommand>(&command)) {
      FillRect(fill->Rect, fill->Colour);
    } else if (const auto* sprite = std::get_if<SpriteCommand>(&command)) {
      if (sprite->Corner > 0) {
        DrawSlicedSprite(sprite->Path, sprite->Rect, sprite->Corner, sprite->Tint);
      } else {
        DrawSprite(sprite->Path, sprite->Rect, sprite->Tint, sprite->RotationDegrees);
      }
    } else if (const auto* text = std::get_if<TextCommand>(&command)) {
      const auto group = text->SizeGroup.empty() ? growths.end() : growths.find(text->SizeGroup);
      // The group's factor is passed as the upper limit to grow from; DrawGrownText still checks
      // it against this text's own box.
      DrawGrownText(text->Runs, text->Rect, text->Alignment, text->Wrap,
                    group == growths.end() ? text->Grow : group->second);
    } else if (const auto* clip = std::get_if<ClipCommand>(&command)) {
      PushClip(clip->Rect);
    } else {
      PopClip();
    }
  }
  // Drops clips the list pushed but did not pop, so that whatever draws on this renderer next is
  // not cut off.
  Clips.clear();
  ApplyClip();
}

void Painter::FillRect(const SDL_FRect& rect, Rgba colour) {
  // BeginFrame leaves blending off, and without this a translucent fill would replace what lies
  // under it.
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(Renderer, colour.R, colour.G, colour.B, colour.A);
  SDL_RenderFillRectF(Renderer, &rect);
}

SDL_Texture* Painter::Texture(std::string_view path, float width, float height, Rgba tint) {
  // Rounded up so the texture is not smaller than the area it covers: 10.2 logical pixels at scale
  // 2 are 20.4 output pixels, so 21 are asked for.
  int pixelWidth = static_cast<int>(std::ceil(width * OutputScale));
  int pixelHeight = static_cast<int>(std::ceil(height * OutputScale));
  SDL_Texture* texture = Textures.Get(path, pixelWidth, pixelHeight);
  if (texture != nullptr) {
    // The tint is state of the cached texture and stays from its last use, so it is set at each
    // request, white included.
    SDL_SetTextureColorMod(texture, tint.R, tint.G, tint.B);
    SDL_SetTextureAlphaMod(texture, tint.A);
  }
  return texture;
}

// Returns false only when the picture cannot be had; an empty rect or a fully transparent tint
// counts as drawn. An unrotated sprite whose rect has another shape than its picture is sliced
// instead of stretched, while a rotated one skips that test.
bool Painter::DrawSprite(std::string_view path, const SDL_FRect& rect, Rgba tint, float rotationDegrees) {
  if (rect.w <= 0 || rect.h <= 0) return true;
  if (rotationDegrees == 0) {
    std::optional<SDL_Point> natural = Textures.NaturalSize(path);
    if (!natural) return false;
    float pictureShape = static_cast<float>(natural->x) / static_cast<float>(natural->y);
    float rectShape = rect.w / rect.h;
    if (std::max(pictureShape, rectShape) / std::min(pictureShape, rectShape) > SameShape) {
      // The corner is a third of the picture's shorter side, scaled down when the rect is smaller
      // than the picture. A 200x100 picture in a 100x30 rect has shapes 2 and 3.33, a factor of
      // 1.67, so it is sliced; shrink is min(1, 0.5, 0.3) = 0.3 and the corner about 10.
      float shrink = std::min({1.0f, rect.w / static_cast<float>(natural->x), rect.h / static_cast<float>(natural->y)});
      return DrawSlicedSprite(path, rect, static_cast<float>(std::min(natural->x, natural->y)) / 3 * shrink, tint);
    }
  }
  SDL_Texture* texture = Texture(path, rect.w, rect.h, tint);
  if (texture == nullptr) return false;
  if (tint.A == 0) return true;
  SDL_RenderCopyExF(Renderer, texture, nullptr, &rect, rotationDegrees, nullptr, SDL_FLIP_NONE);
  return true;
}

bool Painter::DrawSlicedSprite(std::string_view path, const SDL_FRect& rect, float corner, Rgba tint) {
  if (rect.w <= 0 || rect.h <= 0) return true;
  std::optional<SDL_Point> natural = Textures.NaturalSize(path);
  if (!natural) return false;
  // Opposite corners may meet but not overlap: in a rect 30 wide, a corner of 20 becomes 15.
  corner = std::min({corner, rect.w / 2, rect.h / 2});
  if (tint.A == 0 || corner <= 0) return true;
  // A third of the picture's shorter side makes each corner; it is rasterized so that third is drawn at
  // corner logical pixels, keeping the drawing's proportions.
  float scale = 3 * corner * OutputScale / static_cast<float>(std::min(natural->x, natural->y));
  // Texture multiplies by OutputScale again, hence the division. For a 200x100 picture with corner
  // 10 at scale 2, scale is 0.6 and the texture about 120x60 pixels; its third, 20 pixels, covers
  // exactly 10 logical ones.
  SDL_Texture* texture = Texture(path, natural->x * scale / OutputScale, natural->y * scale / OutputScale, tint);
  if (texture == nullptr) return false;
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  const int sourceCorner = std::min(textureWidth, textureHeight) / 3;
  // Four edges bound three columns, and piece i runs from edge i to edge i + 1; the rows work the
  // same way.
  const int sourceColumns[4] = {0, sourceCorner, textureWidth - sourceCorner, textureWidth};
  const int sourceRows[4] = {0, sourceCorner, textureHeight - sourceCorner, textureHeight};
  // Edges on whole output pixels, shared by neighbouring pieces: no seam shows between them.
  const float columns[4] = {Snap(rect.x), Snap(rect.x + corner), Snap(rect.x + rect.w - corner), Snap(rect.x + rect.w)};
  const float rows[4] = {Snap(rect.y), Snap(rect.y + corner), Snap(rect.y + rect.h - corner), Snap(rect.y + rect.h)};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      SDL_Rect source{sourceColumns[column], sourceRows[row], sourceColumns[column + 1] - sourceColumns[column],
                      sourceRows[row + 1] - sourceRows[row]};
      SDL_FRect target{columns[column], rows[row], columns[column + 1] - columns[column], rows[row + 1] - rows[row]};
      // The middle pieces have no size when the corners already fill the rect, and are skipped.
      if (source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0) {
        SDL_RenderCopyF(Renderer, texture, &source, &target);
      }
    }
  }
  return true;
}

TextLayout Painter::DrawText(std::span<const TextRun> runs, const SDL_FRect& rect, TextAlignment alignment, bool wrap) {
  TextLayout layout = TextLayout::Arrange(runs, rect, alignment, wrap, Glyphs);
  DrawGlyphs(layout);
  return layout;
}

TextLayout Painter::DrawGrownText(std::span<const TextRun> runs, const SDL_FRect& rect, TextAlignment alignment,
                                  bool wrap, float grow) {
  TextLayout layout = GrownLayout(runs, rect, alignment, wrap, grow);
  DrawGlyphs(layout);
  return layout;
}

namespace {

// Copies the runs with sizes scaled to whole numbers: 28 at 1.1 is 30.8 and becomes 31.
// Neighbouring factors can therefore give the same size.
std::vector<TextRun> Grown(std::span<const TextRun> runs, float factor) {
  std::vector<TextRun> grown(runs.begin(), runs.end());
  for (TextRun& run : grown) run.Size = static_cast<int>(std::lround(static_cast<float>(run.Size) * factor));
  return grown;
}

}  // namespace

// Picks the text's size factor in two passes. The first walks down from grow and takes the first
// factor that fits the box; a grow of 1 skips it. The second shrinks, and only runs when the text
// overflows at its own size.
float Painter::GrownFactor(std::span<const TextRun> runs, const SDL_FRect& rect, TextAlignment alignment, bool wrap,
                           float grow) {
  constexpr float Slack = 0.5f;  // layouts measure in fractions of a pixel
  // A label grows only while it keeps its lines: a one-line button caption never wraps out of its button.
  const TextLayout normal = TextLayout::Arrange(runs, rect, alignment, wrap, Glyphs);
  // The half step in the limit absorbs the rounding error of repeated subtraction, so a factor
  // that should be 1 is not tried as a growth.
  for (float factor = grow; factor > 1 + GrowStep / 2; factor -= GrowStep) {
    const TextLayout layout = TextLayout::Arrange(Grown(runs, factor), rect, alignment, wrap, Glyphs);
    const bool fits = layout.Width <= rect.w - 2 * GrowMargin + Slack && layout.Height <= rect.h + Slack;
    if (fits && !layout.CutWord && layout.LineCount <= normal.LineCount) return factor;
  }
  // A word wider than the box at the text's own size would be broken inside ("Lightnin-g"), and a line that may
  // not wrap would reach past the box (a plot's timer over the next plot): the text is drawn smaller instead,
  // down to ShrinkFloor, at the first size that keeps every word whole inside the box.
  const auto overflows = [&](const TextLayout& layout) {
    return layout.CutWord || (!wrap && layout.Width > rect.w + Slack);
  };
  if (!overflows(normal)) return 1;
  for (float factor = 1 - GrowStep; factor >= ShrinkFloor - GrowStep / 2; factor -= GrowStep)
    if (!overflows(TextLayout::Arrange(Grown(runs, factor), rect, alignment, wrap, Glyphs))) return factor;
  // Even the smallest size allowed overflows, so the text keeps its own size.
  return 1;
}

TextLayout Painter::GrownLayout(std::span<const TextRun> runs, const SDL_FRect& rect, TextAlignment alignment,
                                bool wrap, float grow) {
  const float factor = GrownFactor(runs, rect, alignment, wrap, grow);
  if (factor == 1.0f) return TextLayout::Arrange(runs, rect, alignment, wrap, Glyphs);
  return TextLayout::Arrange(Grown(runs, factor), rect, alignment, wrap, Glyphs);
}

// Gives the x of each glyph's left edge plus the right end of the last one, so n glyphs make n + 1
// edges: glyphs at 10, 18 and 26 with a last advance of 8 give 10, 18, 26, 34. It goes through
// GrownLayout so the edges match text drawn unwrapped with the same growth.
std::vector<float> Painter::CharacterEdges(const TextRun& style, const ScreenRect& box, TextAlignment alignment) {
  const TextRun runs[] = {style};
  const TextLayout layout = GrownLayout(runs, {box.X, box.Y, box.Width, box.Height}, alignment, false,
                                        TextScale::Factor());
  if (layout.Glyphs.empty()) return Aligned({}, box, alignment);
  std::vector<float> edges;
  for (const PlacedGlyph& glyph : layout.Glyphs) edges.push_back(glyph.X);
  const PlacedGlyph& last = layout.Glyphs.back();
  edges.push_back(last.X + Glyphs.Get(last.CodePoint, last.Face).Advance);
  return edges;
}

void Painter::DrawGlyphs(const TextLayout& layout) {
  for (const PlacedGlyph& placed : layout.Glyphs) {
    const Glyph& glyph = Glyphs.Get(placed.CodePoint, placed.Face);
    if (glyph.Texture == nullptr || placed.Colour.A == 0) continue;
    // Glyph textures are shared by texts of all colours, so each glyph is tinted just before its
    // copy.
    SDL_SetTextureColorMod(glyph.Texture, placed.Colour.R, placed.Colour.G, placed.Colour.B);
    SDL_SetTextureAlphaMod(glyph.Texture, placed.Colour.A);
    // On whole output pixels, as the glyph was rasterized: a glyph between pixels would be drawn blurred.
    SDL_FRect target{Snap(placed.X + glyph.OffsetX), Snap(placed.Y), glyph.Width, glyph.Height};
    SDL_RenderCopyF(Renderer, glyph.Texture, nullptr, &target);
  }
}

// Rounds to the nearest output pixel and returns logical units: at scale 2, 10.3 becomes 20.6,
// then 21, then 10.5.
float Painter::Snap(float logical) const { return std::round(logical * OutputScale) / OutputScale; }

// Rounds the rect outwards, so partly covered pixels stay visible, then cuts it to the clip around
// it. From x 10.4 with width 20.2 it spans 10 to 31; inside a clip ending at 25 it keeps a width
// of 15.
void Painter::PushClip(const SDL_FRect& rect) {
  int left = static_cast<int>(std::floor(rect.x));
  int top = static_cast<int>(std::floor(rect.y));
  int right = static_cast<int>(std::ceil(rect.x + rect.w));
  int bottom = static_cast<int>(std::ceil(rect.y + rect.h));
  if (!Clips.empty()) {
    const SDL_Rect& outer = Clips.back();
    left = std::max(left, outer.x);
    top = std::max(top, outer.y);
    right = std::min(right, outer.x + outer.w);
    bottom = std::min(bottom, outer.y + outer.h);
  }
  // Rects that do not overlap would give a negative size; it is stored as 0, and clips nested
  // inside stay empty too.
  Clips.push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
  ApplyClip();
}

void Painter::PopClip() {
  // A pop with no matching push does nothing; otherwise the enclosing clip takes effect again.
  if (!Clips.empty()) Clips.pop_back();
  ApplyClip();
}

void Painter::ApplyClip() {
  if (Clips.empty()) {
    SDL_RenderSetClipRect(Renderer, nullptr);
    return;
  }
  // SDL reads an empty clip rect as "no clipping": a clip that shuts everything out becomes a 1-pixel rect
  // outside the screen instead.
  SDL_Rect clip = Clips.back();
  if (clip.w == 0 || clip.h == 0) clip = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(Renderer, &clip);
}

}  // namespace engine::sdl
