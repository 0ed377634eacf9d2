#include "engine/platform/url_hand_over.h"

#include <emscripten.h>

#include <string>

#include "engine/platform/error_log.h"

// A new tab, cut off from the game's page; a browser that blocks it says so by giving no window.
// clang-format off
EM_JS(int, TierlandsOpenTab, (const char* url), {
  const opened = window.open(UTF8ToString(url), "_blank");
  if (!opened) return 0;
  opened.opener = null;
  return 1;
});
// clang-format on

namespace engine {

bool HandOverUrl(std::string_view url) {
  if (TierlandsOpenTab(std::string(url).c_str()) != 0) return true;
  ErrorLog::Write("Device: the browser did not open a new tab for a link");
  return false;
}

}  // namespace engine
