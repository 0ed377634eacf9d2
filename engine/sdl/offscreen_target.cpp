/*
 * Owns a 32-bit surface and the software renderer that draws into it. Drawing goes in through the
 * renderer, while PixelAt and SavePng read the surface directly; SDL may hold draw calls in a
 * queue, so both flush it first.
 */
#include "engine/sdl/offscreen_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

namespace engine::sdl {

OffscreenTarget::OffscreenTarget(int width, int height) {
  Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (Surface == nullptr) throw std::runtime_error(std::string("Offscreen surface failed: ") + SDL_GetError());
  SoftwareRenderer = SDL_CreateSoftwareRenderer(Surface);
  if (SoftwareRenderer == nullptr) {
    // A constructor that throws gets no destructor call, so the surface is freed here.
    SDL_FreeSurface(Surface);
    throw std::runtime_error(std::string("Software renderer failed: ") + SDL_GetError());
  }
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface and so goes first.
  SDL_DestroyRenderer(SoftwareRenderer);
  SDL_FreeSurface(Surface);
}

Rgba OffscreenTarget::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Surface->w || y >= Surface->h) return {0, 0, 0, 0};
  SDL_RenderFlush(SoftwareRenderer);
  // Pitch is a row's length in bytes and may exceed width * 4, so y steps in bytes and x in
  // pixels: with pitch 400, (3, 2) lies at byte 812.
  const auto* row = static_cast<const uint8_t*>(Surface->pixels) + static_cast<ptrdiff_t>(y) * Surface->pitch;
  Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Rgba colour;
  SDL_GetRGBA(pixel, Surface->format, &colour.R, &colour.G, &colour.B, &colour.A);
  return colour;
}

void OffscreenTarget::SavePng(const std::filesystem::path& file) const {
  SDL_RenderFlush(SoftwareRenderer);
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error || IMG_SavePNG(Surface, file.c_str()) != 0) {
    throw std::runtime_error("Cannot write the picture " + file.string() + ": " +
                             (error ? error.message() : std::string(IMG_GetError())));
  }
}

}  // namespace engine::sdl
