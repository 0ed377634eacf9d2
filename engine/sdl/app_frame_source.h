// The engine's App as the window sees it: touches go to its input, focus changes to its world, each frame
// steps it and lets scroll lists coast, and its frame is drawn by the scene renderer.
#pragma once

#include "engine/runner/app.h"
#include "engine/sdl/frame_source.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/scroll_inertia.h"
#include "engine/tilemap/world_layers.h"

namespace engine::sdl {

class AppFrameSource : public FrameSource {
 public:
  // layers: where the world under the interface comes from; none draws the interface alone.
  explicit AppFrameSource(App& app, WorldLayersSource layers = {}) : Target(app), Layers(std::move(layers)) {}

  void Touch(const TouchEvent& touch) override;
  void Focus(bool hasFocus) override { Target.SetFocus(hasFocus); }
  void KeyPress(Key key) override;
  void Wheel(SDL_FPoint at, float lines) override;
  void SecondaryClick(SDL_FPoint at) override;
  void Step(double seconds) override;
  RenderList Frame() override;
  bool WantsFrames() const override { return FramesOwed > 0 || Inertia.IsCoasting() || Target.Flushing(); }
  void Flush() override { Target.Flush(); }
  bool Flushing() const override { return Target.Flushing(); }
  bool QuitRequested() const override { return Target.QuitRequested(); }

 private:
  // The input shows one phase of a finger a frame: a tap that comes down and up between two frames needs
  // two more to be seen whole.
  static constexpr int FramesAfterTouch = 2;

  App& Target;
  int FramesOwed = 0;
  SceneRenderer Renderer;
  ScrollInertia Inertia;
  WorldLayersSource Layers;
};

}  // namespace engine::sdl
