/*
 * Ties SDL's text events, clipboard and on-screen keyboard to whichever text field has the focus.
 * An instance takes over as the current host when built and puts the earlier one back when
 * destroyed, so nested hosts must go in reverse order. Start and Stop switch text events and the
 * screen keyboard together, while the window loop offers events to Deliver before its desktop and
 * touch handling.
 */
#include "engine/sdl/sdl_text_input_host.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/platform/error_log.h"
#include "engine/sdl/screen_keyboard.h"
#include "engine/ui/text_field.h"

namespace engine::sdl {

SdlTextInputHost::SdlTextInputHost(SDL_Renderer* renderer) : Renderer(renderer), Previous(TextInputHost::Current()) {
  // SDL turns text input on at start on the desktop: no field has the focus yet.
  SDL_StopTextInput();
  TextInputHost::Install(this);
}

SdlTextInputHost::~SdlTextInputHost() {
  SDL_StopTextInput();
  TextInputHost::Install(Previous);
}

void SdlTextInputHost::Start(const ScreenRect& fieldRect) {
  // The rect is in window pixels: map the field's logical corners through the renderer's letterbox.
  int left = 0, top = 0, right = 0, bottom = 0;
  SDL_RenderLogicalToWindow(Renderer, fieldRect.X, fieldRect.Y, &left, &top);
  // Mapping both corners makes the size scale too: at scale 2 without bars, x 100 and width 200
  // give 200 and 600, so width 400.
  SDL_RenderLogicalToWindow(Renderer, fieldRect.X + fieldRect.Width, fieldRect.Y + fieldRect.Height, &right, &bottom);
  SDL_Rect rect{left, top, right - left, bottom - top};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
  ShowScreenKeyboard(rect);
}

void SdlTextInputHost::Stop() {
  SDL_StopTextInput();
  HideScreenKeyboard();
}

std::string SdlTextInputHost::ClipboardText() {
  char* text = SDL_GetClipboardText();  // "" (never null) when there is none
  std::string copy = text ? text : "";
  // SDL allocated this buffer, so it is freed with SDL_free, and only after the copy is made.
  SDL_free(text);
  return copy;
}

void SdlTextInputHost::SetClipboardText(std::string_view text) {
  // A string_view need not end in a zero byte, which SDL's C string needs, hence the temporary
  // string.
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) ErrorLog::Write(std::string("clipboard: ") + SDL_GetError());
}

bool SdlTextInputHost::Deliver(const SDL_Event& event) {
  TextField* field = TextField::Focused();
  if (!field) return false;
  if (event.type == SDL_TEXTINPUT) {
    field->Insert(event.text.text);
    return true;
  }
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keymod mods = static_cast<SDL_Keymod>(event.key.keysym.mod);
  const bool shift = (mods & KMOD_SHIFT) != 0;
  const bool command = (mods & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE: field->Backspace(); return true;
    case SDLK_DELETE: field->DeleteForward(); return true;
    case SDLK_LEFT: field->MoveCaret(-1, shift); return true;
    case SDLK_RIGHT: field->MoveCaret(1, shift); return true;
    case SDLK_HOME: field->MoveToEnd(true, shift); return true;
    case SDLK_END: field->MoveToEnd(false, shift); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE: field->EndEdit(); return true;
    case SDLK_a:
      // Without Ctrl or GUI the key is left unconsumed; the typed letter arrives separately as
      // SDL_TEXTINPUT.
      if (!command) return false;
      field->SelectAll();
      return true;
    case SDLK_c:
      if (!command) return false;
      field->Copy();
      return true;
    case SDLK_x:
      if (!command) return false;
      field->Cut();
      return true;
    case SDLK_v:
      if (!command) return false;
      field->Paste();
      return true;
    default: return false;
  }
}

}  // namespace engine::sdl
