/*
 * Starts SDL first, then the picture, then the caches on its renderer; destruction runs backwards.
 */
#include "engine/sdl/offscreen_renderer.h"

namespace engine::sdl {

OffscreenRenderer::OffscreenRenderer()
    : Session(SdlSession::Display::Offscreen), Picture(), Drawing(Picture.Renderer()) {}

void OffscreenRenderer::Draw(const RenderList& frame) { Drawing.GetPainter().Draw(frame); }

}  // namespace engine::sdl
