/*
 * Turns a world, or an interface already collected, into a flat RenderList; nothing is drawn here.
 * The World overload of Frame hands over to the DrawList overload, which appends the tile maps,
 * then each item through AddItem, then the open dropdown's list, so later commands cover earlier
 * ones. At most one item clip is open at a time, and it is closed before the dropdown. The state
 * kept between frames is the cache of picture variants.
 */
#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/platform/resources.h"
#include "engine/platform/text_scale.h"
#include "engine/sdl/screen_box.h"
#include "engine/sdl/tilemap_drawing.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::sdl {

namespace {

// Both factors must lie in 0..1, as a product above 255 does not fit the 8-bit channel. A channel
// of 200 at light 0.7 becomes 140.
Rgba Scaled(Rgba colour, float light, float alpha) {
  auto scale = [](uint8_t channel, float factor) { return static_cast<uint8_t>(std::lround(channel * factor)); };
  return {scale(colour.R, light), scale(colour.G, light), scale(colour.B, light), scale(colour.A, alpha)};
}

SDL_FRect ToRect(const ScreenRect& rect) { return {rect.X, rect.Y, rect.Width, rect.Height}; }

// The runs of a text as drawn. A run coloured by a tag is faded with its text as well, so a whole text fades
// as one (floating texts); runs in the text's own colour already carry its alpha.
std::vector<TextRun> FadedRuns(const Text& text) {
  std::vector<TextRun> runs = text.Runs();
  for (TextRun& run : runs) {
    // With a text alpha of 0.5, a tagged opaque run becomes 0.5, while a run in the text's own
    // colour would drop to 0.25 if it were multiplied again.
    if (!(run.Colour == text.Colour)) run.Colour.A *= text.Colour.A;
  }
  return runs;
}

// The open list's look: a parchment card in a wood frame, one row per option, the chosen one marked.
constexpr Rgba Parchment{0xF1, 0xE4, 0xC3, 0xFF};
constexpr Rgba ChosenRow{0xE2, 0xC6, 0x86, 0xFF};
constexpr Rgba RowRule{0x6B, 0x4A, 0x2B, 0x55};
constexpr Color Ink{0x2E / 255.0f, 0x24 / 255.0f, 0x16 / 255.0f, 1};
constexpr float ListFrame = 14;
constexpr float OptionIndent = 28;
constexpr int OptionTextSize = 28;

}  // namespace

// Each path and suffix is looked up once and a miss is kept as an empty string, so a picture
// absent the first time stays absent for this renderer. The returned pointer stays valid because
// map entries do not move when others are added.
const std::string* SceneRenderer::Variant(const std::string& path, const char* suffix) {
  std::string wanted = path + suffix;
  auto found = Variants.find(wanted);
  if (found == Variants.end()) {
    found = Variants.emplace(wanted, Resources::LoadSprite(wanted) ? wanted : std::string()).first;
  }
  return found->second.empty() ? nullptr : &found->second;
}

RenderList SceneRenderer::Frame(const World& world, const WorldLayers& layers) {
  InterfaceLayout::Apply(world);
  return Frame(DrawList::Collect(world), layers);
}

RenderList SceneRenderer::Frame(const DrawList& interface, const WorldLayers& layers) {
  RenderList frame;
  if (layers.Camera != nullptr && layers.Cells != nullptr) {
    for (size_t i = 0; i < layers.Maps.size(); ++i) {
      DrawTilemap(frame, *layers.Maps[i], *layers.Cells, *layers.Camera,
                  i < layers.Tints.size() ? ToRgba(layers.Tints[i]) : OpaqueWhite);
    }
  }
  std::optional<ScreenRect> clip;
  for (const DrawItem& item : interface.Items) {
    // Neighbours with the same clip share one pair of commands. The old clip closes before the
    // next opens, since nested clips intersect: items clipped A, A, B, none give Clip A, Unclip,
    // Clip B, Unclip.
    if (item.Clip != clip) {
      if (clip) frame.Commands.push_back(UnclipCommand{});
      if (item.Clip) frame.Commands.push_back(ClipCommand{ToRect(*item.Clip)});
      clip = item.Clip;
    }
    AddItem(frame, item);
  }
  // Left open, the last item's clip would also cut the dropdown list.
  if (clip) frame.Commands.push_back(UnclipCommand{});
  if (interface.OpenDropdown != nullptr) AddOpenList(frame, *interface.OpenDropdown);
  return frame;
}

void SceneRenderer::AddItem(RenderList& frame, const DrawItem& item) {
  ScreenBox box = ScreenBox::Of(item.LocalToScreen, item.Size);
  if (const auto* text = dynamic_cast<const Text*>(item.Element)) {
    frame.Commands.push_back(
        TextCommand{FadedRuns(*text), box.Rect, text->Alignment, text->Wrap, TextScale::Factor(), text->SizeGroup});
    return;
  }
  const auto* image = dynamic_cast<const Image*>(item.Element);
  if (image == nullptr || image->IsPictureMissing()) return;
  Rgba tint = ToRgba(image->Colour);
  std::string path = image->SpritePath();
  const auto* selectable = item.Object->GetComponent<Selectable>();
  // Disabled wins over pressed, and a Selectable that is not active and enabled leaves the
  // picture's look alone.
  if (selectable != nullptr && selectable->IsActiveAndEnabled()) {
    if (!selectable->Interactable) {
      // An element without a picture has no name to add the suffix to, so it goes straight to the
      // tint.
      if (const std::string* disabled = path.empty() ? nullptr : Variant(path, "Disabled")) {
        path = *disabled;
      } else {
        tint = Scaled(tint, 0.7f, 0.55f);
      }
    } else if (selectable->IsPressed()) {
      if (const std::string* pressed = path.empty() ? nullptr : Variant(path, "Pressed")) {
        path = *pressed;
      } else {
        tint = Scaled(tint, 0.8f, 1);
      }
    }
  }
  if (path.empty()) {
    frame.Commands.push_back(FillCommand{box.Rect, tint});
  } else {
    frame.Commands.push_back(SpriteCommand{path, box.Rect, tint, box.RotationDegrees});
  }
}

void SceneRenderer::AddOpenList(RenderList& frame, const Dropdown& dropdown) {
  const std::vector<std::string>& options = dropdown.Options();
  if (options.empty()) return;
  SDL_FRect list = ToRect(dropdown.ListRect());
  // Half of ListFrame shows on each side: a list 300 wide gets a card 314 wide, starting 7 further
  // left.
  SDL_FRect card{list.x - ListFrame / 2, list.y - ListFrame / 2, list.w + ListFrame, list.h + ListFrame};
  frame.Commands.push_back(SpriteCommand{"Sprites/UI/Panel", card, OpaqueWhite, 0, ListFrame * 2});
  frame.Commands.push_back(FillCommand{list, Parchment});
  frame.Commands.push_back(ClipCommand{list});  // a scrolled list shows only the options within it
  for (size_t i = 0; i < options.size(); ++i) {
    SDL_FRect row = ToRect(dropdown.OptionRect(i));
    // A Value outside the options marks no row.
    bool chosen = static_cast<int>(i) == dropdown.Value();
    if (chosen) frame.Commands.push_back(FillCommand{row, ChosenRow});
    // The rule lies on the top edge of every row but the first, and comes after the highlight so
    // that the highlight cannot cover it.
    if (i > 0)
      frame.Commands.push_back(FillCommand{{row.x + OptionIndent / 2, row.y, row.w - OptionIndent, 2}, RowRule});
    SDL_FRect label{row.x + OptionIndent, row.y, row.w - 2 * OptionIndent, row.h};
    TextRun option{options[i], Ink, chosen, false, OptionTextSize};
    frame.Commands.push_back(
        TextCommand{{option}, label, {HorizontalAlignment::Left, VerticalAlignment::Middle}, false, TextScale::Factor()});
  }
  frame.Commands.push_back(UnclipCommand{});
}

}  // namespace engine::sdl
