// The logical screen every interface is laid out on: portrait, in logical pixels, y pointing down.
#pragma once

namespace engine {

inline constexpr float ScreenWidth = 720;
inline constexpr float ScreenHeight = 1280;

}  // namespace engine
