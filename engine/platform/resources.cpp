#include "engine/platform/resources.h"

namespace engine {

namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = TIERLANDS_ASSETS_DIR;
  return root;
}
}  // namespace

const std::filesystem::path& Resources::Root() { return RootPath(); }

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

std::optional<Sprite> Resources::LoadSprite(std::string_view path) {
  for (const char* extension : {".png", ".svg"}) {
    std::filesystem::path file = RootPath() / (std::string(path) + extension);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) return Sprite{std::string(path), file};
  }
  return std::nullopt;
}

}  // namespace engine
