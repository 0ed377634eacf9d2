// One frame as a list of drawing commands, in drawing order. The scene renderer makes it without touching SDL;
// the painter draws it; the window compares it with the last frame's to leave a static screen alone.
#pragma once

#include <SDL_rect.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/sdl/rgba.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/text_run.h"

namespace engine::sdl {

inline bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

struct FillCommand {
  SDL_FRect Rect;
  Rgba Colour;
  bool operator==(const FillCommand& other) const { return SameRect(Rect, other.Rect) && Colour == other.Colour; }
};

struct SpriteCommand {
  std::string Path;
  SDL_FRect Rect;
  Rgba Tint = OpaqueWhite;
  float RotationDegrees = 0;  // clockwise about the rect's centre
  float Corner = 0;           // above 0: corners kept at this size, edges and middle stretched
  bool operator==(const SpriteCommand& other) const {
    return Path == other.Path && SameRect(Rect, other.Rect) && Tint == other.Tint &&
           RotationDegrees == other.RotationDegrees && Corner == other.Corner;
  }
};

struct TextCommand {
  std::vector<TextRun> Runs;
  SDL_FRect Rect;
  TextAlignment Alignment;
  bool Wrap = true;
  float Grow = 1;  // the player's text size, as a factor (see Painter::DrawGrownText)
  std::string SizeGroup;  // texts of one group grow to one size (see Text::SizeGroup)
  bool operator==(const TextCommand& other) const {
    return Runs == other.Runs && SameRect(Rect, other.Rect) && Alignment == other.Alignment && Wrap == other.Wrap &&
           Grow == other.Grow && SizeGroup == other.SizeGroup;
  }
};

// Limits what follows, up to the matching UnclipCommand, to the rect (within any clip already in force).
struct ClipCommand {
  SDL_FRect Rect;
  bool operator==(const ClipCommand& other) const { return SameRect(Rect, other.Rect); }
};

struct UnclipCommand {
  bool operator==(const UnclipCommand&) const = default;
};

using DrawCommand = std::variant<FillCommand, SpriteCommand, TextCommand, ClipCommand, UnclipCommand>;

struct RenderList {
  Rgba Background{0, 0, 0, 255};  // the frame's clear colour, also the letterbox around the logical screen
  std::vector<DrawCommand> Commands;
  bool operator==(const RenderList&) const = default;
};

}  // namespace engine::sdl
