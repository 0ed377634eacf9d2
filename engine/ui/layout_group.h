// A component that places its children (or its content). InterfaceLayout::Apply arranges every layout of the
// interface, innermost first, after each frame and before touches are hit-tested; Arrange may also be called
// at once after changing the children.
#pragma once

#include "engine/core/component.h"

namespace engine {

class LayoutGroup : public Component {
 public:
  virtual void Arrange() = 0;
};

}  // namespace engine
