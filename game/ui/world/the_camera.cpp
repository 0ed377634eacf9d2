/*
 * Glides the camera towards an aim. MoveCamera only sets the aim, except for the first, and Update
 * closes the gap frame by frame.
 */
#include "game/ui/world/the_camera.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/ui/screen_handles.h"

namespace game {

void TheCamera::Awake() {
  ScreenHandles::Of(GetWorld()).Camera = engine::HandleOf(*this);
  Camera.SetOrthographicSize(NormalOrthographicSize());
  Camera.SetPosition({Camera.ScreenWidth() / 2, Camera.ScreenHeight() / 2, -10});
  Aim = Camera.Position();
  AimSize = Camera.OrthographicSize();
}

void TheCamera::OnDestroy() {
  ScreenHandles* handles = ScreenHandles::Find(GetWorld());
  if (handles && handles->Camera.Get() == this) handles->Camera = {};
}

void TheCamera::MoveCamera(GameSession& session, float x, float y, bool withZoom) {
  TheCamera* camera = ScreenHandles::Of(session).Camera.Get();
  if (!camera) return;
  camera->Aim = {x, y, -10};
  camera->AimSize = withZoom ? CityOrthographicSize : NormalOrthographicSize();
  if (!camera->Aimed) {
    camera->Aimed = true;
    camera->Camera.SetPosition(camera->Aim);
    camera->Camera.SetOrthographicSize(camera->AimSize);
  }
}

void TheCamera::Update() {
  const engine::Vector3 at = Camera.Position();
  const float size = Camera.OrthographicSize();
  if (at.X == Aim.X && at.Y == Aim.Y && size == AimSize) return;
  // The exponential makes the glide independent of frame rate: two frames of 0.05 s keep e^-0.45
  // each, together e^-0.9, the same as one of 0.1 s.
  const float keep = std::exp(-FollowRate * engine::Time::DeltaTime());
  // Within a hundredth of a pixel the camera is there.
  const auto close = [keep](float from, float to) {
    const float next = to + (from - to) * keep;
    // Snapping to the exact aim lets the equality test above end the work, as the decay alone
    // would only creep closer.
    return std::fabs(next - to) < 0.01f ? to : next;
  };
  Camera.SetPosition({close(at.X, Aim.X), close(at.Y, Aim.Y), Aim.Z});
  Camera.SetOrthographicSize(close(size, AimSize));
}

}  // namespace game
