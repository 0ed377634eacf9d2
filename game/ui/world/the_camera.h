// The world screen's orthographic camera. World units are screen pixels: the normal orthographic size (half
// the visible height) is half the screen's height, 450 in a city (zoomed in). The camera glides to where
// MoveCamera aims it, so the view follows the token smoothly; the first aim after the screen starts is taken
// at once, so the map never opens on a pan.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tilemap/orthographic_camera.h"

namespace game {

class GameSession;

class TheCamera : public engine::Component {
 public:
  static constexpr float CityOrthographicSize = 450;
  // How fast the camera closes the gap to its aim: the share left after one second is e^-FollowRate.
  static constexpr float FollowRate = 9;

  engine::OrthographicCamera Camera;

  // Aims the running camera of session's world screen (ScreenHandles::Camera) at the world point (x, y), zoomed
  // in when withZoom.
  static void MoveCamera(GameSession& session, float x, float y, bool withZoom);
  static float NormalOrthographicSize() {
    return static_cast<float>(static_cast<int>(engine::OrthographicCamera::LogicalScreenHeight) / 2);
  }

  // Where the camera is going; it is there once Update has closed the gap.
  engine::Vector3 AimPosition() const { return Aim; }
  float AimOrthographicSize() const { return AimSize; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Vector3 Aim;
  float AimSize = 0;
  bool Aimed = false;
};

}  // namespace game
