// Game time as the frame loop sees it, for components and routines: the duration of the frame being run, the
// time since the world started, and the number of the frame. The running World sets these each frame.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime();   // seconds of the current frame
  static double Seconds();    // game seconds since the world started, at the current frame
  static int64_t FrameCount();  // 1 for the first frame stepped, 0 before any

  // The frame loop's side.
  static void BeginFrame(double deltaSeconds);
  static void Reset();
};

}  // namespace engine
