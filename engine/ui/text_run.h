// A piece of text in one style, as rich text parses into and the front end draws. "\n" breaks the line.
#pragma once

#include <string>

#include "engine/ui/color.h"

namespace engine {

struct TextRun {
  std::string Text;
  engine::Color Colour;
  bool Bold = false;
  bool Italic = false;
  int Size = 28;
  bool operator==(const TextRun&) const = default;
};

}  // namespace engine
