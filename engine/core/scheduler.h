// The frame loop's timed work: running routines, delayed and repeating calls, and timed destroys. Every entry
// belongs to a component (destroys belong to nobody). Stopping marks entries; their coroutine frames are freed
// only when no routine is running, so a routine may safely stop itself or its own component.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class GameObject;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the routine up to its first wait; returns its id (the routine may already be over).
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopRoutines(const Component& owner);
  void AddInvoke(Component& owner, std::function<void()> action, double dueSeconds, double intervalSeconds);
  void CancelInvokes(const Component& owner);
  void AddTimedDestroy(Handle<GameObject> target, double dueSeconds);

  // One frame's step at game time now: due calls, then due routines, then due destroys (asked for, not done).
  void Step(double now, int64_t frame);
  size_t RunningRoutines() const;

 private:
  struct RoutineEntry {
    RoutineId Id;
    const Component* Owner;
    Routine::HandleType Frame;
    bool Stopped = false;
  };
  struct InvokeEntry {
    const Component* Owner;
    std::function<void()> Action;
    double Due;
    double Interval;  // 0 for a single call
    bool Cancelled = false;
  };
  struct DestroyEntry {
    Handle<GameObject> Target;
    double Due;
  };

  void Resume(RoutineEntry& entry);
  void Sweep();

  std::vector<RoutineEntry> Routines;
  std::vector<InvokeEntry> Invokes;
  std::vector<DestroyEntry> Destroys;
  RoutineId NextId = 1;
  int Running = 0;  // depth of routines and calls being run right now
};

}  // namespace engine
