/*
 * Asks the page for its origin through JavaScript, which returns the text in a block from malloc;
 * PageOrigin copies it, then frees the block.
 */
#include "engine/platform/page_origin.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, TierlandsPageOrigin, (), {
  const origin = location.origin;
  const size = lengthBytesUTF8(origin) + 1;
  const text = _malloc(size);
  stringToUTF8(origin, text, size);
  return text;
});
// clang-format on

namespace engine {

std::optional<std::string> PageOrigin() {
  char* origin = TierlandsPageOrigin();
  std::string text(origin);
  std::free(origin);
  return text;
}

}  // namespace engine
