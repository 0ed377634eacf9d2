// What the platform does for text entry: the front end installs one. While a text field has the focus the
// platform delivers typed text (a desktop keyboard, an input method, a phone's on-screen keyboard) to
// TextField::Focused(); Start tells it where the field is on the logical screen, so an on-screen keyboard or
// an input method's candidate list is placed where it does not cover the field. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/screen_rect.h"

namespace engine {

class TextInputHost {
 public:
  virtual ~TextInputHost() = default;
  // A field took the focus at fieldRect (called again when another field takes it).
  virtual void Start(const ScreenRect& fieldRect) = 0;
  // No field has the focus any more: the on-screen keyboard goes away.
  virtual void Stop() = 0;
  // The text on the system clipboard; empty when there is none.
  virtual std::string ClipboardText() = 0;
  // Puts text on the system clipboard, in place of what was there.
  virtual void SetClipboardText(std::string_view text) = 0;

  // The host in use; without one (tests) a field types only through its own operations.
  static TextInputHost* Current();
  static void Install(TextInputHost* host);
};

}  // namespace engine
