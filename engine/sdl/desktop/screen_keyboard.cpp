#include "engine/sdl/screen_keyboard.h"

namespace engine::sdl {

// SDL_StartTextInput shows the system's keyboard where there is one.
void ShowScreenKeyboard(const SDL_Rect&) {}
void HideScreenKeyboard() {}

}  // namespace engine::sdl
