// Something the interface draws: a picture or a text. Its colour tints it (alpha fades it). A graphic with
// RaycastTarget set catches touches, and so covers what lies under it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/color.h"

namespace engine {

class Graphic : public Component {
 public:
  engine::Color Colour;
  bool RaycastTarget = true;
};

}  // namespace engine
