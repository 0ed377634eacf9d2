#include "engine/sdl/screen_keyboard.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstring>
#include <string_view>

// The page's hidden text box (web/tierlands.js, Module.tierlandsKeyboard) is moved over the field and focused,
// which brings up a phone's keyboard; the page hands back what is typed through the two functions below.
// clang-format off
EM_JS(void, TierlandsShowKeyboard, (int x, int y, int width, int height), {
  if (Module.tierlandsKeyboard) Module.tierlandsKeyboard.show(x, y, width, height);
});
EM_JS(void, TierlandsHideKeyboard, (), {
  if (Module.tierlandsKeyboard) Module.tierlandsKeyboard.hide();
});
// clang-format on

namespace engine::sdl {

void ShowScreenKeyboard(const SDL_Rect& fieldRect) {
  TierlandsShowKeyboard(fieldRect.x, fieldRect.y, fieldRect.w, fieldRect.h);
}
void HideScreenKeyboard() { TierlandsHideKeyboard(); }

}  // namespace engine::sdl

// Text the page's keyboard typed, as SDL text events (at most 31 bytes each, cut between characters).
extern "C" EMSCRIPTEN_KEEPALIVE void TierlandsTypeText(const char* text) {
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t size = std::min(rest.size(), sizeof(SDL_TextInputEvent::text) - 1);
    while (size < rest.size() && size > 0 && (static_cast<unsigned char>(rest[size]) & 0xC0) == 0x80) --size;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::memcpy(event.text.text, rest.data(), size);
    SDL_PushEvent(&event);
    rest.remove_prefix(size);
  }
}

// A key of the page's keyboard that types no text: 8 backspace, 13 enter, 46 delete.
extern "C" EMSCRIPTEN_KEEPALIVE void TierlandsTypeKey(int code) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = code == 8 ? SDLK_BACKSPACE : code == 13 ? SDLK_RETURN : SDLK_DELETE;
  SDL_PushEvent(&event);
}
