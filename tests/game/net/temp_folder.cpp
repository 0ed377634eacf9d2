/*
 * Makes a uniquely named temporary folder and deletes it with its contents on destruction.
 */
#include "tests/game/net/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace game::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tierlands-net-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  Root = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Root, ignored);
}

}  // namespace game::testing
