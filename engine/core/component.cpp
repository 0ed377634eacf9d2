#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/error_log.h"

namespace engine {

World& Component::GetWorld() const { return Object->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (EnabledSelf == enabled) return;
  EnabledSelf = enabled;
  if (Object) Object->RefreshComponent(*this, Object->ActiveInHierarchy() && !Object->DestroyRequested);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!EnabledCalled) {
    // A routine of an inactive or disabled component would never be stepped: it is dropped, and said so.
    ErrorLog::Write("A routine was not started: its component on '" + (Object ? Object->Path() : std::string("?")) +
                    "' is disabled or its object inactive");
    return 0;
  }
  return GetWorld().Timers().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { GetWorld().Timers().Stop(id); }

void Component::StopAllRoutines() { GetWorld().Timers().StopRoutines(*this); }

void Component::Invoke(std::function<void()> action, double delaySeconds) {
  GetWorld().Timers().AddInvoke(*this, std::move(action), Time::Seconds() + delaySeconds, 0);
}

void Component::InvokeRepeating(std::function<void()> action, double firstDelaySeconds, double intervalSeconds) {
  // A repeat interval of zero or less would run every frame forever: treat it as a single call.
  GetWorld().Timers().AddInvoke(*this, std::move(action), Time::Seconds() + firstDelaySeconds,
                                intervalSeconds > 0 ? intervalSeconds : 0);
}

void Component::CancelInvokes() { GetWorld().Timers().CancelInvokes(*this); }

}  // namespace engine
