// The game's desktop or phone window: portrait, resizable, high-density aware, drawn by the GPU renderer in
// step with the display (vsync). The logical 720 x 1280 screen is scaled to fit and letterboxed, and SDL maps
// mouse and finger positions back to logical pixels. It opens where the player left it last time
// (WindowPlacement), and RememberPlacement keeps where it is now for the next start.
#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine::sdl {

class Window {
 public:
  // Opens the window at its remembered place, else at the largest 9:16 size that fits the desktop (at most
  // the logical size), centred. Falls back to
  // the software renderer when no GPU renderer can start. Throws std::runtime_error when no window opens.
  explicit Window(const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Renderer() const { return WindowRenderer; }
  // The renderer SDL chose ("opengl", "software", ...) and whether it waits for the display.
  std::string RendererName() const;
  bool HasVsync() const { return Vsync; }
  // Shows what was drawn since the last call.
  void Present();
  // Stores the window's place and size now (not while minimised or maximised: the normal place is kept).
  void RememberPlacement() const;

 private:
  SDL_Window* Handle = nullptr;
  SDL_Renderer* WindowRenderer = nullptr;
  bool Vsync = false;
};

}  // namespace engine::sdl
