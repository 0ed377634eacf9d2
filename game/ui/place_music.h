// The loop of a screen's place, set in its scene file: Place "Menu" or "Dungeon" plays that place's loop;
// "Map" plays the city's while the token stands in a city and the world's elsewhere, following the token as
// it moves. A screen without one keeps the loop that plays (the options, reached from anywhere).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class PlaceMusic : public engine::Component {
 public:
  static constexpr const char* MapPlace = "Map";

  std::string Place;

  // The loop's name in the sound table for Place where the player stands now.
  std::string Loop() const;

  void Start() override { Update(); }
  void Update() override;
};

}  // namespace game
