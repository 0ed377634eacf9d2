// SDL's video, picture and font libraries, started for the life of one object. The offscreen form runs with
// no display at all (the "dummy" video driver unless SDL_VIDEODRIVER names another) for the headless runner,
// the command-line renderer and the tests.
#pragma once

namespace engine::sdl {

class SdlSession {
 public:
  enum class Display { Window, Offscreen };

  // Throws std::runtime_error naming the library that failed to start.
  explicit SdlSession(Display display);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace engine::sdl
