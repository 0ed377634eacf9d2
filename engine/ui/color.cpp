/*
 * Converts colours between text, packed 32-bit values and float channels from 0 to 1. Hex digits
 * and names both become a packed value first, so they share one unpacking step. Colours in JSON go
 * through the same parser when they are strings, or are read as channel numbers when they are
 * arrays.
 */
#include "engine/ui/color.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
struct NamedColor {
  std::string_view Name;
  uint32_t Rgba;
};
// The names rich text accepts, as 0xRRGGBBAA.
constexpr std::array<NamedColor, 22> Names{{
    {"aqua", 0x00FFFFFF},      {"black", 0x000000FF},  {"blue", 0x0000FFFF},   {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},      {"darkblue", 0x0000A0FF}, {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},
    {"grey", 0x808080FF},      {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},  {"magenta", 0xFF00FFFF},
    {"maroon", 0x800000FF},    {"navy", 0x000080FF},   {"olive", 0x808000FF},  {"orange", 0xFFA500FF},
    {"purple", 0x800080FF},    {"red", 0xFF0000FF},    {"silver", 0xC0C0C0FF}, {"teal", 0x008080FF},
    {"white", 0xFFFFFFFF},     {"yellow", 0xFFFF00FF},
}};

// Red sits in the highest byte and alpha in the lowest: 0xFFA500FF gives 1, about 0.647, 0 and 1.
Color FromRgba(uint32_t rgba) {
  return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
          (rgba & 0xFF) / 255.0f};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
      int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      value = value << 4 | uint32_t(digit);
    }
    // Six digits carry no alpha, so the value moves up a byte and gets full opacity: 0xFFA500
    // becomes 0xFFA500FF.
    if (text.size() == 6) value = value << 8 | 0xFF;
    return FromRgba(value);
  }
  // Names must match exactly, case included: "Red" gives no colour.
  for (const NamedColor& named : Names)
    if (named.Name == text) return FromRgba(named.Rgba);
  return std::nullopt;
}

std::string Color::ToHex() const {
  // Clamping keeps each channel to two digits, which the buffer's size relies on: "#", eight
  // digits and the closing zero. A channel of 0.5 rounds to 128, written 80.
  auto byte = [](float channel) { return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); };
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(R), byte(G), byte(B), byte(A));
  return buffer;
}

void FieldReader<Color>::Read(const rapidjson::Value& json, LoadContext&, Color& out) {
  if (json.IsString()) {
    std::optional<Color> parsed = Color::Parse(json.GetString());
    if (!parsed) throw FieldError("'" + std::string(json.GetString()) + "' is not a colour (#RRGGBB, #RRGGBBAA or a name)");
    out = *parsed;
    return;
  }
  if (json.IsArray() && (json.Size() == 3 || json.Size() == 4)) {
    // Alpha starts at 1, so an array of three numbers gives an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    ReadNumbers(json, channels, json.Size());
    out = {channels[0], channels[1], channels[2], channels[3]};
    return;
  }
  throw FieldError(std::string("expected a colour, found ") + JsonKindName(json));
}

}  // namespace engine
