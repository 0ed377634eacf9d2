// The window's frame loop. On the desktop it sleeps in SDL_WaitEventTimeout instead of spinning: while the
// picture changes, a finger is down or the game asks for frames it runs at the display's rate (vsync, or 60
// per second without it); once a frame comes out the same as the one on screen it stops presenting and steps
// the game ten times a second, so a still screen costs next to nothing, and wakes at once on input. In a
// browser page the browser calls each turn at its display's rate, and a turn whose frame is the one on
// screen draws nothing.
//
// Closing the window (or SIGTERM, which SDL turns into the same quit) and going to the background on a phone
// (or a browser's page going hidden or being left) flush the game (FrameSource::Flush): the loop goes on
// stepping and drawing frames while it sends, and a closing window ends only once that is done (within the
// app's bound).
#pragma once

#include <cstdint>

#include "engine/sdl/desktop_input.h"
#include "engine/sdl/frame_source.h"
#include "engine/sdl/renderer_resources.h"
#include "engine/sdl/touch_translator.h"
#include "engine/sdl/window.h"

namespace engine::sdl {

class WindowLoop {
 public:
  struct Counts {
    int64_t Steps = 0;     // frames of the game run
    int64_t Presents = 0;  // frames shown
  };

  WindowLoop(Window& window, FrameSource& source);
  // Until the window is closed and the game's flush at closing is done: the desktop's loop (sdl/desktop/), or
  // the browser's (sdl/web/), which hands the turns to the page and never returns.
  void Run();
  // One turn: waits up to waitMilliseconds for input, handles all that came, steps the game and shows its
  // frame when it changed. False once the window was closed and the game's flush is done.
  bool Turn(int waitMilliseconds);
  // How long the next turn may wait for input: none while frames must come, else the idle step's time.
  int NextWaitMilliseconds() const;
  Counts Totals() const { return Tally; }
  // The app goes to the background (or its page is hidden or left): what waits to be sent goes now.
  void ToBackground() { Source.Flush(); }

 private:
  void Handle(const SDL_Event& event);

  Window& TheWindow;
  FrameSource& Source;
  RendererResources Drawing;
  TouchTranslator Touches;
  DesktopInput Desktop;
  RenderList OnScreen;
  bool MustRedraw = true;
  bool Closing = false;
  bool Changing = true;  // the last frame differed from the one before it
  double LastStep;
  int FingersDown = 0;
  Counts Tally;
};

}  // namespace engine::sdl
