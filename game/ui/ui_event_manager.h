// Handlers of the screen layout's buttons, toggles and dropdowns: help buttons that show the translated text
// of a key in the info panel, the four dropdowns (told apart by the name of their own object), the plain or
// enchanted choice of the craft screen and the map's harvest buttons.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class UIEventManager : public engine::Component {
 public:
  void OnClickDisplayInfoPanel(std::string key);
  // A dropdown on this object chose option index: the craft list's or the chest's type filter (stored), or the
  // craft panel's element or level.
  void OnClickDropdown(int index);
  // The craft panel's plain and enchanted toggles.
  void OnClickWithoutEnchant();
  void OnClickWithEnchant();
  // type: "Mineral", "Wood" or "Leather".
  void OnClickHarvest(std::string type);
};

}  // namespace game
