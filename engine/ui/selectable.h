// An element the player can operate. While not Interactable it ignores touches (and is drawn dimmed); an
// element covered by another, or on a hidden object or a closed canvas, is never reached by a touch at all.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Selectable : public Component {
 public:
  bool Interactable = true;
  // True while a finger holds it down (for the pressed look).
  bool IsPressed() const { return Pressed; }

 protected:
  bool Pressed = false;
};

}  // namespace engine
