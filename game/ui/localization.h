// The object of a screen that stands for the localization table: on its first activation it reads the
// translation files (assets/Localization) and installs the table, in the language stored under "lang", unless
// a table is installed already. The table then serves the whole run: a screen that replaces the one holding
// this object (the menu clears the world's kept objects) keeps the language the player chose.
#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class Localization : public engine::Component {
 public:
  void Awake() override;

  // The first language of a new player: when "lang" is not stored yet, French on a French system and English
  // on any other, made current and stored; every label of world is drawn again in it. Nothing changes once
  // "lang" exists.
  static void ChooseFirstLanguage(engine::World& world);
};

}  // namespace game
