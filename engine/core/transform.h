// Where an object of the world stands, relative to its parent: position in world units, rotation as angles in
// degrees about each axis, scale.
#pragma once

#include "engine/core/vector3.h"

namespace engine {

struct Transform {
  Vector3 Position;
  Vector3 Rotation;
  Vector3 Scale{1, 1, 1};
  bool operator==(const Transform&) const = default;
};

}  // namespace engine
