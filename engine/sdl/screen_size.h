// The logical screen every layout is made for: portrait, 720 x 1280, y down. Outputs of other sizes scale it
// and letterbox what is left.
#pragma once

namespace engine::sdl {

inline constexpr int LogicalWidth = 720;
inline constexpr int LogicalHeight = 1280;

}  // namespace engine::sdl
