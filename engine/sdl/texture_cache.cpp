/*
 * Loads pictures by resource path on first use and keeps their textures until the cache is
 * destroyed. Find does the first load and records the outcome in an Entry, failure included. A
 * bitmap becomes its one texture there, while a vector picture is just measured, and Get
 * rasterizes it from its file for each new rounded size. The renderer must outlive the cache,
 * because the destructor destroys textures that belong to it.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/error_log.h"
#include "engine/platform/resources.h"

namespace engine::sdl {

namespace {
constexpr int SizeStep = 8;
constexpr int LargestSide = 4096;

// Rounds up, limits to 1..4096, then rounds up to a multiple of 8, so results run from 8 to 4096:
// 33.2 becomes 34, then 40.
int RoundedSide(double pixels) {
  int side = std::clamp(static_cast<int>(std::ceil(pixels)), 1, LargestSide);
  return (side + SizeStep - 1) / SizeStep * SizeStep;
}

// A width of 0 reads the picture at its own size. The caller owns the surface; the stream is
// closed here because SDL_image's SVG loaders leave it open.
SDL_Surface* ReadVector(const std::string& file, int width, int height) {
  SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
  if (source == nullptr) return nullptr;
  SDL_Surface* surface = width > 0 ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_LoadSVG_RW(source);
  SDL_RWclose(source);
  return surface;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : Renderer(renderer) {}

TextureCache::~TextureCache() {
  for (auto& [path, entry] : Entries) {
    if (entry.Bitmap != nullptr) SDL_DestroyTexture(entry.Bitmap);
    for (auto& [size, texture] : entry.Rasterized) {
      if (texture != nullptr) SDL_DestroyTexture(texture);
    }
  }
}

size_t TextureCache::Size() const {
  size_t count = 0;
  for (const auto& [path, entry] : Entries) {
    count += entry.Bitmap != nullptr ? 1 : 0;
    for (const auto& [size, texture] : entry.Rasterized) count += texture != nullptr ? 1 : 0;
  }
  return count;
}

// Takes over the surface and frees it whether or not the texture could be made.
SDL_Texture* TextureCache::MakeTexture(SDL_Surface* surface, const std::string& file) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(Renderer, surface);
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    ErrorLog::Write("Picture " + file + " cannot become a texture: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

TextureCache::Entry& TextureCache::Find(std::string_view path) {
  if (auto found = Entries.find(path); found != Entries.end()) return found->second;
  // The entry goes in before loading, so a failed path is found next time and neither retried nor
  // logged again. Map nodes do not move, so the returned reference stays good as others are added.
  Entry& entry = Entries[std::string(path)];
  std::optional<Sprite> sprite = Resources::LoadSprite(path);
  if (!sprite) {
    ErrorLog::Write("Picture not found among the resources: " + std::string(path));
    return entry;
  }
  const std::string& file = entry.File = sprite->File.string();
  entry.IsVector = sprite->File.extension() == ".svg";
  SDL_Surface* surface = entry.IsVector ? ReadVector(file, 0, 0) : IMG_Load(file.c_str());
  // Sides of zero are refused because Get divides by them.
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
    ErrorLog::Write("Picture " + file + " cannot be read: " + IMG_GetError());
    if (surface != nullptr) SDL_FreeSurface(surface);
    return entry;
  }
  entry.Natural = {surface->w, surface->h};
  if (entry.IsVector) {
    SDL_FreeSurface(surface);
  } else {
    entry.Bitmap = MakeTexture(surface, file);
  }
  entry.Readable = entry.IsVector || entry.Bitmap != nullptr;
  return entry;
}

std::optional<SDL_Point> TextureCache::NaturalSize(std::string_view path) {
  const Entry& entry = Find(path);
  if (!entry.Readable) return std::nullopt;
  return entry.Natural;
}

SDL_Texture* TextureCache::Get(std::string_view path, int pixelWidth, int pixelHeight) {
  Entry& entry = Find(path);
  if (!entry.Readable) return nullptr;
  if (!entry.IsVector) return entry.Bitmap;
  // The larger ratio covers both sides: a 100 x 50 picture asked for at 200 x 200 takes scale 4
  // and is made 400 x 200.
  double scale = std::max(static_cast<double>(std::max(pixelWidth, 1)) / entry.Natural.x,
                          static_cast<double>(std::max(pixelHeight, 1)) / entry.Natural.y);
  std::pair<int, int> size{RoundedSide(entry.Natural.x * scale), RoundedSide(entry.Natural.y * scale)};
  if (auto found = entry.Rasterized.find(size); found != entry.Rasterized.end()) return found->second;
  SDL_Surface* surface = ReadVector(entry.File, size.first, size.second);
  SDL_Texture* texture = nullptr;
  if (surface == nullptr) {
    ErrorLog::Write("Picture " + entry.File + " cannot be drawn at " + std::to_string(size.first) + "x" +
                    std::to_string(size.second) + ": " + IMG_GetError());
  } else {
    texture = MakeTexture(surface, entry.File);
  }
  // A failure is stored as nullptr too, so this size is not tried again.
  entry.Rasterized.emplace(size, texture);
  return texture;
}

}  // namespace engine::sdl
