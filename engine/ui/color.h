// A colour with straight alpha, each channel 0..1. Scene files write it as "#RRGGBB", "#RRGGBBAA", a colour
// name ("red", "green", ...) or a list [r, g, b, a].
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/field_reader.h"

namespace engine {

struct Color {
  float R = 1;
  float G = 1;
  float B = 1;
  float A = 1;
  bool operator==(const Color&) const = default;

  // "#RRGGBB", "#RRGGBBAA" (either case) or one of the named colours of rich text; none otherwise.
  static std::optional<Color> Parse(std::string_view text);
  // "#RRGGBBAA" in capitals.
  std::string ToHex() const;
};

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};

template <>
struct FieldReader<Color> {
  static void Read(const rapidjson::Value& json, LoadContext& context, Color& out);
};

}  // namespace engine
