// Textures of the app's pictures by resource path ("Sprites/Items/T1_bg"). Vector pictures are rasterized at
// the size they are drawn, so they stay sharp at every scale, and cached per size; bitmaps load once.
#pragma once

#include <SDL_rect.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture's own size in its pixels (a vector picture's document size), or none when the resources hold
  // no readable picture at path; a missing or unreadable picture is written to the error log once.
  std::optional<SDL_Point> NaturalSize(std::string_view path);
  // A texture of path to draw over pixelWidth x pixelHeight output pixels, or nullptr (see NaturalSize). A
  // vector picture keeps its proportions and is made large enough to cover both sides; sides are rounded up
  // to a step of 8 pixels so a picture that grows smoothly does not fill the cache with near-copies.
  SDL_Texture* Get(std::string_view path, int pixelWidth, int pixelHeight);

  // Textures held; for the tests of the cache.
  size_t Size() const;

 private:
  struct Entry {
    bool Readable = false;
    bool IsVector = false;
    std::string File;
    SDL_Point Natural{0, 0};
    SDL_Texture* Bitmap = nullptr;
    std::map<std::pair<int, int>, SDL_Texture*> Rasterized;  // by size, for a vector picture; nullptr: failed
  };
  Entry& Find(std::string_view path);
  SDL_Texture* MakeTexture(SDL_Surface* surface, const std::string& file);

  SDL_Renderer* Renderer;
  std::map<std::string, Entry, std::less<>> Entries;
};

}  // namespace engine::sdl
