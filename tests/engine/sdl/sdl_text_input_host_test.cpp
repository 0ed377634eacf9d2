// The keyboard's editing keys through SDL to the field with the focus: Ctrl+A selects, Ctrl+C, Ctrl+X and
// Ctrl+V copy, cut and paste through the clipboard; without Ctrl the letters are typed text, not commands.
#include "engine/sdl/sdl_text_input_host.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/component_registry.h"
#include "engine/runner/app.h"
#include "engine/ui/text_field.h"

namespace engine::sdl {
namespace {

class MemoryClipboard : public TextInputHost {
 public:
  void Start(const ScreenRect&) override {}
  void Stop() override {}
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardText(std::string_view text) override { Clipboard = text; }
  std::string Clipboard;
};

SDL_Event CommandKey(SDL_Keycode sym, Uint16 mod = KMOD_LCTRL) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

TEST(SdlTextEntry, CtrlAAndCXVSelectCopyCutAndPasteThroughTheClipboard) {
  MemoryClipboard clipboard;
  TextInputHost::Install(&clipboard);
  ComponentRegistry registry;
  App app(registry);
  TextField& field = app.Game().CreateObject("Field").AddComponent<TextField>();
  field.Focus();
  field.Insert("Zoé");

  EXPECT_TRUE(SdlTextInputHost::Deliver(CommandKey(SDLK_a)));
  EXPECT_TRUE(SdlTextInputHost::Deliver(CommandKey(SDLK_c)));
  EXPECT_EQ(clipboard.Clipboard, "Zoé");
  EXPECT_TRUE(SdlTextInputHost::Deliver(CommandKey(SDLK_x)));
  EXPECT_EQ(field.Value(), "");
  EXPECT_TRUE(SdlTextInputHost::Deliver(CommandKey(SDLK_v)));
  EXPECT_TRUE(SdlTextInputHost::Deliver(CommandKey(SDLK_v)));
  EXPECT_EQ(field.Value(), "ZoéZoé");
  for (SDL_Keycode letter : {SDLK_a, SDLK_c, SDLK_x, SDLK_v})
    EXPECT_FALSE(SdlTextInputHost::Deliver(CommandKey(letter, KMOD_NONE))) << "typed, as text input";
  EXPECT_EQ(field.Value(), "ZoéZoé");
  field.EndEdit();
  TextInputHost::Install(nullptr);
}

}  // namespace
}  // namespace engine::sdl
