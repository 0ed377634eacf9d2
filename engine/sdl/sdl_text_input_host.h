// Text entry through SDL: text input (the keyboard's characters, an input method, a phone's on-screen
// keyboard) runs only while a field has the focus, placed by the field's rect; the clipboard is SDL's.
// Installed by the window for as long as it is open.
#pragma once

#include <SDL_events.h>

#include "engine/ui/text_input_host.h"

struct SDL_Renderer;

namespace engine::sdl {

class SdlTextInputHost : public TextInputHost {
 public:
  explicit SdlTextInputHost(SDL_Renderer* renderer);
  ~SdlTextInputHost() override;
  SdlTextInputHost(const SdlTextInputHost&) = delete;
  SdlTextInputHost& operator=(const SdlTextInputHost&) = delete;

  void Start(const ScreenRect& fieldRect) override;
  void Stop() override;
  std::string ClipboardText() override;
  void SetClipboardText(std::string_view text) override;

  // Gives a text or key event to the field with the focus; false when the event is not one for it.
  static bool Deliver(const SDL_Event& event);

 private:
  SDL_Renderer* Renderer;
  TextInputHost* Previous;
};

}  // namespace engine::sdl
