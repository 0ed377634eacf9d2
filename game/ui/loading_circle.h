// A picture that turns at a constant speed while it is shown: the sign that something loads or runs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"

namespace game {

class LoadingCircle : public engine::Component {
 public:
  void Awake() override;
  // Turns by rotateSpeed degrees for every second of the frame, whatever the frame rate.
  void Update() override;

 private:
  engine::RectTransform* rectComponent = nullptr;
  static constexpr float rotateSpeed = 200;  // degrees a second, counter-clockwise on the screen
};

}  // namespace game
