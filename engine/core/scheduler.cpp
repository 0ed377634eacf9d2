#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {
// Accumulated frame times drift by a few ulps; a wait that is due within this is due.
constexpr double TimeTolerance = 1e-7;

bool IsDue(const RoutineWait& wait, double now, int64_t frame) {
  return frame >= wait.MinFrame && now + TimeTolerance >= wait.WakeAt && (!wait.Until || wait.Until());
}
}  // namespace

Scheduler::~Scheduler() {
  for (RoutineEntry& entry : Routines) entry.Frame.destroy();
}

RoutineId Scheduler::Start(Component& owner, Routine routine) {
  Routines.push_back({NextId++, &owner, routine.Release()});
  RoutineId id = Routines.back().Id;
  Resume(Routines.back());
  Sweep();
  return id;
}

void Scheduler::Resume(RoutineEntry& entry) {
  // Resuming may start other routines and grow the list: keep only the frame, not the reference.
  Routine::HandleType frame = entry.Frame;
  RoutineId id = entry.Id;
  ++Running;
  frame.resume();
  --Running;
  if (frame.done()) {
    for (RoutineEntry& candidate : Routines)
      if (candidate.Id == id) candidate.Stopped = true;
  }
}

void Scheduler::Stop(RoutineId id) {
  for (RoutineEntry& entry : Routines)
    if (entry.Id == id) entry.Stopped = true;
  Sweep();
}

void Scheduler::StopRoutines(const Component& owner) {
  for (RoutineEntry& entry : Routines)
    if (entry.Owner == &owner) entry.Stopped = true;
  Sweep();
}

void Scheduler::AddInvoke(Component& owner, std::function<void()> action, double dueSeconds,
                          double intervalSeconds) {
  Invokes.push_back({&owner, std::move(action), dueSeconds, intervalSeconds});
}

void Scheduler::CancelInvokes(const Component& owner) {
  for (InvokeEntry& entry : Invokes)
    if (entry.Owner == &owner) entry.Cancelled = true;
  Sweep();
}

void Scheduler::AddTimedDestroy(Handle<GameObject> target, double dueSeconds) {
  Destroys.push_back({std::move(target), dueSeconds});
}

void Scheduler::Step(double now, int64_t frame) {
  // Entries added while stepping wait for the next frame.
  ++Running;
  for (size_t i = 0, count = Invokes.size(); i < count; ++i) {
    if (Invokes[i].Cancelled || now + TimeTolerance < Invokes[i].Due) continue;
    std::function<void()> action = Invokes[i].Action;  // the call may add invokes and move the list
    if (Invokes[i].Interval > 0) {
      // At most one call a frame; after a long pause the next call is the first one still ahead.
      double& due = Invokes[i].Due;
      while (due <= now + TimeTolerance) due += Invokes[i].Interval;
    } else {
      Invokes[i].Cancelled = true;
    }
    action();
  }
  for (size_t i = 0, count = Routines.size(); i < count; ++i) {
    if (Routines[i].Stopped || !IsDue(Routines[i].Frame.promise().Wait, now, frame)) continue;
    Resume(Routines[i]);
  }
  for (size_t i = 0, count = Destroys.size(); i < count; ++i) {
    if (now + TimeTolerance < Destroys[i].Due) continue;
    if (GameObject* target = Destroys[i].Target.Get()) target->Destroy();
    Destroys[i].Target = nullptr;
  }
  --Running;
  Sweep();
}

void Scheduler::Sweep() {
  if (Running > 0) return;
  std::erase_if(Routines, [](RoutineEntry& entry) {
    if (entry.Stopped) entry.Frame.destroy();
    return entry.Stopped;
  });
  std::erase_if(Invokes, [](const InvokeEntry& entry) { return entry.Cancelled; });
  std::erase_if(Destroys, [](const DestroyEntry& entry) { return !entry.Target; });
}

size_t Scheduler::RunningRoutines() const {
  return std::count_if(Routines.begin(), Routines.end(), [](const RoutineEntry& e) { return !e.Stopped; });
}

}  // namespace engine
