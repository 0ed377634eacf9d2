#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include "engine/sdl/window_loop.h"

// The page's own measures (web/tierlands-page.js, the benchmark): when the first frame showed, and how long
// each turn took while Module.tierlandsTurns is an array.
// clang-format off
EM_JS(void, TierlandsFirstFrameShown, (), { Module.tierlandsFirstFrame = performance.now(); });
EM_JS(void, TierlandsTurnTook, (double milliseconds), {
  if (Array.isArray(Module.tierlandsTurns)) Module.tierlandsTurns.push(milliseconds);
});
// A page left for another (or kept in the browser's back-forward cache) hears pagehide, which emscripten's
// callbacks do not cover.
EM_JS(void, TierlandsListenForPageHide, (), {
  window.addEventListener("pagehide", () => _TierlandsPageLeft());
});
// clang-format on

namespace engine::sdl {

namespace {
WindowLoop* PageLoop = nullptr;  // the one loop of the page, for the page's own events

// As on the desktop, a still screen is stepped ten times a second, not at every display frame, and input wakes
// it at once.
void BrowserTurn(void* state) {
  static double nextTurnAt = 0;
  auto& loop = *static_cast<WindowLoop*>(state);
  const double start = emscripten_get_now();
  if (start < nextTurnAt && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  loop.Turn(0);
  const double end = emscripten_get_now();
  nextTurnAt = end + loop.NextWaitMilliseconds();
  TierlandsTurnTook(end - start);
  static bool shown = false;
  if (!shown && loop.Totals().Presents > 0) {
    shown = true;
    TierlandsFirstFrameShown();
  }
}

// A page hidden or left is a phone's app going to the background: the game's last save leaves at once, in
// this very handler (the turn's frame end sends it), as a phone's browser may freeze or drop the page right
// after.
void LeavePage(WindowLoop& loop) {
  loop.ToBackground();
  loop.Turn(0);
}

// A hidden page gets no display frames: its turns come from a timer then (once a second, as a browser allows
// a background page), so the game's clock goes on and a timer that ends shows its notification.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* change, void* loop) {
  static long hiddenTurns = 0;
  if (change->hidden) LeavePage(*static_cast<WindowLoop*>(loop));
  if (change->hidden && hiddenTurns == 0) {
    hiddenTurns = emscripten_set_interval(BrowserTurn, 1000, loop);
  } else if (!change->hidden && hiddenTurns != 0) {
    emscripten_clear_interval(hiddenTurns);
    hiddenTurns = 0;
  }
  return EM_FALSE;
}
}  // namespace

void WindowLoop::Run() {
  PageLoop = this;
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  TierlandsListenForPageHide();
  // The browser calls a turn before each of its display's frames (requestAnimationFrame); the turn never waits,
  // as the page must hand the thread back at once. simulate_infinite_loop: this call does not return, so the
  // front end's objects on the stack stay for as long as the page lives.
  emscripten_set_main_loop_arg(BrowserTurn, this, 0, 1);
}

}  // namespace engine::sdl

extern "C" EMSCRIPTEN_KEEPALIVE void TierlandsPageLeft() {
  if (engine::sdl::PageLoop) engine::sdl::LeavePage(*engine::sdl::PageLoop);
}
