// The bar every timer of the game shows beside its time left (a growing plot, a dungeon run, a companion's
// mission, the loading screen): a wood frame, a parchment track and a gold fill growing from left to right.
// Added to an object, it draws a strip along that object's bottom edge (Height pixels; 0 covers the whole
// object, as the loading screen's bar does), behind the object's other children, so a caption laid over it
// stays on top. The track and the fill are both light, so a dark caption reads on either. A bar may carry marks,
// thin dark ticks across the track at given shares of its length (the levels of an achievement ladder).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class ProgressBar : public engine::Component {
 public:
  static constexpr float TimerHeight = 14;  // the strip under a timer's caption
  float Height = TimerHeight;               // 0: the bar covers its object

  // The bar of host, added (with Height) the first time.
  static ProgressBar& On(engine::GameObject& host, float height);
  // The share of a timer of total seconds that has run when left seconds remain, 0 to 1; a timer without
  // length is done.
  static float Done(int64_t totalSeconds, int64_t leftSeconds);

  // Fills the bar to fraction (clamped to 0..1).
  void Show(float fraction);
  float Fraction() const { return Shown; }
  // Draws a tick at each of fractions (each clamped to 0..1), replacing the ticks drawn before.
  void SetMarks(const std::vector<float>& fractions);
  const std::vector<float>& Marks() const { return MarkFractions; }

  void Awake() override { Build(); }

 private:
  void Build();
  engine::Handle<engine::GameObject> Fill;
  float Shown = 0;
  std::vector<engine::Handle<engine::GameObject>> MarkObjects;
  std::vector<float> MarkFractions;
};

}  // namespace game
