// One experience bar of the player screen (the component its scenes name SpecializationDatas): the
// specialization's name, its tier on the left, the next tier (or "X" at the last) on the right, and the
// progress through the tier as a bar and a percentage.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"

namespace game {

class SpecializationDatas : public engine::Component {
 public:
  engine::Handle<engine::Slider> Bar;  // from 0 to 1
  engine::Handle<engine::GameObject> Text, LeftText, RightText, MiddleText;
  engine::Handle<engine::GameObject> BarSprite;   // the fill picture: the bar of the tier
  engine::Handle<engine::GameObject> Background;  // the bar's ground: the bar of the tier below, from tier 2
};

}  // namespace game
