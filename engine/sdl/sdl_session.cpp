#include "engine/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine::sdl {

namespace {
[[noreturn]] void Fail(const std::string& what, const char* detail) {
  throw std::runtime_error(what + " failed: " + detail);
}
}  // namespace

SdlSession::SdlSession(Display display) {
  if (display == Display::Offscreen && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
  // A finger makes touches and the mouse makes mouse events, never copies of each other: the front end turns
  // both into the engine's touches itself, and a copy would be a second tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Pictures are drawn at many sizes; smooth scaling keeps them clean.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("SDL_Init(video)", SDL_GetError());
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    SDL_Quit();
    Fail("IMG_Init(png)", IMG_GetError());
  }
  if (TTF_Init() != 0) {
    IMG_Quit();
    SDL_Quit();
    Fail("TTF_Init", TTF_GetError());
  }
}

SdlSession::~SdlSession() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

}  // namespace engine::sdl
