#include "engine/sdl/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/sdl/sdl_text_input_host.h"

namespace engine::sdl {

namespace {
constexpr double FrameSeconds = 1.0 / 60;
constexpr int IdleWaitMilliseconds = 100;
// The longest frame the game is told of: after the machine slept or the window hung, animations and timers
// take one short step instead of leaping.
constexpr double LongestFrameSeconds = 0.25;
}  // namespace

WindowLoop::WindowLoop(Window& window, FrameSource& source)
    : TheWindow(window), Source(source), Drawing(window.Renderer()), LastStep(CurrentClock().Seconds()) {}

int WindowLoop::NextWaitMilliseconds() const {
  if (!Changing && FingersDown == 0 && !Source.WantsFrames()) return IdleWaitMilliseconds;
  double untilNextFrame = LastStep + FrameSeconds - CurrentClock().Seconds();
  return TheWindow.HasVsync() ? 0 : std::max(0, static_cast<int>(std::ceil(untilNextFrame * 1000)));
}

bool WindowLoop::Turn(int waitMilliseconds) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, waitMilliseconds) != 0) {
    Handle(event);
    while (SDL_PollEvent(&event) != 0) Handle(event);
  }
  if (Closing && !Source.Flushing()) return false;

  double now = CurrentClock().Seconds();
  Source.Step(std::min(now - LastStep, LongestFrameSeconds));
  LastStep = now;
  if (!Closing && Source.QuitRequested()) {
    TheWindow.RememberPlacement();
    Closing = true;
  }
  ++Tally.Steps;
  RenderList frame = Source.Frame();
  Changing = MustRedraw || !(frame == OnScreen);
  if (Changing) {
    Drawing.GetPainter().Draw(frame);
    TheWindow.Present();
    ++Tally.Presents;
    OnScreen = std::move(frame);
    MustRedraw = false;
  }
  return true;
}

void WindowLoop::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (Closing) return;
      TheWindow.RememberPlacement();
      Closing = true;
      Source.Flush();
      return;
    case SDL_APP_WILLENTERBACKGROUND: ToBackground(); return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          for (const TouchEvent& ended : Touches.EndAll()) Source.Touch(ended);
          FingersDown = 0;
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Kept when the player turns away and when the window closes, not at every step of a move.
            TheWindow.RememberPlacement();
            Source.Focus(false);
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Source.Focus(true); break;
        default: break;
      }
      MustRedraw = true;  // a resize, an exposure or a return from hiding: the window's pixels are gone
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: MustRedraw = true; return;
    default: break;
  }
  if (SdlTextInputHost::Deliver(event)) return;
  if (Desktop.Translate(event, Source)) return;
  if (std::optional<TouchEvent> touch = Touches.Translate(event)) {
    if (touch->Phase == TouchPhase::Began) ++FingersDown;
    if (touch->Phase == TouchPhase::Ended) FingersDown = std::max(0, FingersDown - 1);
    Source.Touch(*touch);
  }
}

}  // namespace engine::sdl
