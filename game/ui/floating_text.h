// A short notice over the main interface ("+1 Wood", "New tier unlocked"), made from the floating-text
// template: it rises RiseHeight pixels over its life at a steady speed, so notices shown half a second apart
// keep the same distance, a little more than a notice's height, all the way up (one that slowed down as it
// rose would be caught up by the next); it fades out over its last second and is destroyed DestroyTime
// seconds after it appears. Texts asked for together are queued by FloatingTextQueue.
#pragma once

#include <optional>

#include "engine/core/component.h"

namespace game {

class FloatingText : public engine::Component {
 public:
  // Logical pixels the notice climbs over its life.
  float RiseHeight = 480;

  void Awake() override;
  void Update() override;

 private:
  static constexpr float DestroyTime = 4;
  static constexpr float FadeSeconds = 1;
  float Age = 0;
  std::optional<float> StartY;  // where the queue placed it, read on its first frame
};

}  // namespace game
