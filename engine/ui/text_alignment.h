// Where a text sits in its element. Scene files write it as "UpperLeft", "MiddleCenter", "LowerRight", ...
#pragma once

#include "engine/core/field_reader.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextAlignment {
  HorizontalAlignment Horizontal = HorizontalAlignment::Left;
  VerticalAlignment Vertical = VerticalAlignment::Top;
  bool operator==(const TextAlignment&) const = default;
};

template <>
struct FieldReader<TextAlignment> {
  static void Read(const rapidjson::Value& json, LoadContext& context, TextAlignment& out);
};

}  // namespace engine
