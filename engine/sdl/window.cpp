/*
 * Opens an SDL window with a renderer and owns both until destruction. The constructor works in
 * order: size from the desktop, window, renderer, logical size. The logical size set here scales
 * both the drawing and the mouse positions in SDL's events, which the touch code relies on.
 */
#include "engine/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/sdl/screen_size.h"

namespace engine::sdl {

namespace {
// The share of the desktop's height the window takes at first, leaving room for the desktop's own bars.
constexpr double DesktopShare = 0.9;
}  // namespace

Window::Window(const std::string& title) {
  int height = LogicalHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    // A usable height of 1000 gives 900, and the width below becomes 506. If the query fails, the
    // full logical height stays.
    height = std::min(height, static_cast<int>(usable.h * DesktopShare));
  }
  int width = height * LogicalWidth / LogicalHeight;
  Handle = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (Handle == nullptr) throw std::runtime_error(std::string("The window cannot open: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(Handle, LogicalWidth / 4, LogicalHeight / 4);
  WindowRenderer = SDL_CreateRenderer(Handle, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (WindowRenderer == nullptr) WindowRenderer = SDL_CreateRenderer(Handle, -1, SDL_RENDERER_SOFTWARE);
  if (WindowRenderer == nullptr) {
    // The destructor does not run for a constructor that throws, so the window is closed here.
    SDL_DestroyWindow(Handle);
    throw std::runtime_error(std::string("No renderer for the window: ") + SDL_GetError());
  }
  SDL_RenderSetLogicalSize(WindowRenderer, LogicalWidth, LogicalHeight);
  SDL_RendererInfo info;
  // Vsync can be asked for and not granted, and WindowLoop times its waits by this answer.
  Vsync = SDL_GetRendererInfo(WindowRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

Window::~Window() {
  // The renderer draws into the window and so goes first.
  SDL_DestroyRenderer(WindowRenderer);
  SDL_DestroyWindow(Handle);
}

std::string Window::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(WindowRenderer, &info) == 0 ? info.name : "unknown";
}

void Window::Present() { SDL_RenderPresent(WindowRenderer); }

}  // namespace engine::sdl
