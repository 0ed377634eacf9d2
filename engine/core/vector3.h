// A point, angle set or scale in the world.
#pragma once

namespace engine {

struct Vector3 {
  float X = 0;
  float Y = 0;
  float Z = 0;
  bool operator==(const Vector3&) const = default;
};

}  // namespace engine
