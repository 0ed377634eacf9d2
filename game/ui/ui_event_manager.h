// Buttons of the screen layout that explain something (a tap shows the translated help text of a key in the
// info panel) and the map's harvest buttons.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class UIEventManager : public engine::Component {
 public:
  void OnClickDisplayInfoPanel(std::string key);
  // type: "Mineral", "Wood" or "Leather".
  void OnClickHarvest(std::string type);
};

}  // namespace game
