/*
 * Keeps a single clock for the whole program: BeginFrame advances it, and the getters return the
 * same values until the next call to BeginFrame or Reset.
 */
#include "engine/core/time.h"

namespace engine {

namespace {
struct FrameTime {
  double Delta = 0;
  double Elapsed = 0;
  int64_t Frame = 0;
};
FrameTime state;
}  // namespace

float Time::DeltaTime() { return static_cast<float>(state.Delta); }
double Time::Seconds() { return state.Elapsed; }
int64_t Time::FrameCount() { return state.Frame; }

void Time::BeginFrame(double deltaSeconds) {
  state.Delta = deltaSeconds;
  state.Elapsed += deltaSeconds;
  ++state.Frame;
}

void Time::Reset() { state = {}; }

}  // namespace engine
