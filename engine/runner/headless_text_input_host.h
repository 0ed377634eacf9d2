// Text entry in the headless runner: no keyboard to show or hide, and a clipboard of its own kept in memory,
// so a script or a test copies, cuts and pastes as a player would and can read what was copied. Installed for
// as long as it lives; the host it replaced comes back after it. Main thread only.
#pragma once

#include <string>

#include "engine/ui/text_input_host.h"

namespace engine {

class HeadlessTextInputHost : public TextInputHost {
 public:
  HeadlessTextInputHost() : Previous(TextInputHost::Current()) { TextInputHost::Install(this); }
  ~HeadlessTextInputHost() override { TextInputHost::Install(Previous); }
  HeadlessTextInputHost(const HeadlessTextInputHost&) = delete;
  HeadlessTextInputHost& operator=(const HeadlessTextInputHost&) = delete;

  void Start(const ScreenRect&) override {}
  void Stop() override {}
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardText(std::string_view text) override { Clipboard = text; }

 private:
  TextInputHost* Previous;
  std::string Clipboard;
};

}  // namespace engine
