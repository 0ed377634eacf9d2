/*
 * Hands window touches to the app's input and keeps count in FramesOwed: Touch refills it and Step
 * takes one off, so WantsFrames stays true until the input has had its frames.
 */
#include "engine/sdl/app_frame_source.h"

namespace engine::sdl {

void AppFrameSource::Touch(const TouchEvent& touch) {
  Input& input = Target.Touches();
  Vector2 position{touch.Position.x, touch.Position.y};
  int finger = touch.FingerId == TouchTranslator::MouseFingerId ? Input::MouseFingerId : touch.FingerId;
  switch (touch.Phase) {
    case TouchPhase::Began: input.FingerDown(finger, position); break;
    case TouchPhase::Moved: input.FingerMove(finger, position); break;
    case TouchPhase::Ended: input.FingerUp(finger, position); break;
  }
  FramesOwed = FramesAfterTouch;
}

void AppFrameSource::Step(double seconds) {
  if (FramesOwed > 0) --FramesOwed;
  Target.Step(seconds);
  // Coasting follows the app's step, so it starts from what this frame's input did.
  Inertia.Update(Target.Game(), seconds);
}

RenderList AppFrameSource::Frame() {
  return Renderer.Frame(Target.Game(), Layers ? Layers(Target.Game()) : WorldLayers{});
}

}  // namespace engine::sdl
