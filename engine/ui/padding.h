// Room kept free inside a layout's edges, in logical pixels. Scene files write [left, top, right, bottom].
#pragma once

#include "engine/core/field_reader.h"

namespace engine {

struct Padding {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  bool operator==(const Padding&) const = default;
};

template <>
struct FieldReader<Padding> {
  static void Read(const rapidjson::Value& json, LoadContext&, Padding& out) { ReadNumbers(json, &out.Left, 4); }
};

}  // namespace engine
