// The object of a screen that stands for the localization table: on its first activation it reads the
// translation files (assets/Localization) and installs the table, in the language stored under "lang", unless
// a table is installed already. The table then serves the whole run: a screen that replaces the one holding
// this object (the menu clears the world's kept objects) keeps the language the player chose.
#pragma once

#include "engine/core/component.h"

namespace game {

class Localization : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
