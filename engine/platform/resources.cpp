#include "engine/platform/resources.h"

#include <map>

namespace engine {

namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = TIERLANDS_ASSETS_DIR;
  return root;
}

// Screens ask for the same pictures every time they are rebuilt; the files do not change while the game runs.
std::map<std::string, std::optional<Sprite>, std::less<>>& KnownSprites() {
  static std::map<std::string, std::optional<Sprite>, std::less<>> known;
  return known;
}

std::optional<Sprite> FindSprite(std::string_view path) {
  for (const char* extension : {".png", ".svg"}) {
    std::filesystem::path file = RootPath() / (std::string(path) + extension);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) return Sprite{std::string(path), file};
  }
  return std::nullopt;
}
}  // namespace

const std::filesystem::path& Resources::Root() { return RootPath(); }

void Resources::SetRoot(std::filesystem::path root) {
  RootPath() = std::move(root);
  KnownSprites().clear();
}

std::optional<Sprite> Resources::LoadSprite(std::string_view path) {
  auto& known = KnownSprites();
  auto found = known.find(path);
  if (found == known.end()) found = known.emplace(std::string(path), FindSprite(path)).first;
  return found->second;
}

}  // namespace engine
