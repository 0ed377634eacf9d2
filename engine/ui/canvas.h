// A top-level surface of the interface. Its elements are drawn and touchable only while the canvas is enabled
// (a panel is open exactly when its canvas is enabled); canvases with a higher SortOrder lie on top, and equal
// orders keep the order of the objects. A Canvas on an inner object only shows or hides its own part of the
// tree, in the order of the canvas above it.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Canvas : public Component {
 public:
  int SortOrder = 0;
};

}  // namespace engine
