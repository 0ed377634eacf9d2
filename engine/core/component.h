// The base of every behaviour attached to a GameObject. The tree calls the lifecycle hooks in this order:
// Awake (once, when the object is first active), OnEnable (each time the component becomes enabled in an
// active object), Start (once, before its first Update, on the next frame), Update and LateUpdate (each frame
// while enabled), OnDisable, OnDestroy (once, at the end of the frame its destruction was asked for).
// Routines and delayed calls belong to their component: a disable stops its routines, a destroy stops both.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class World;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  // After every Update, routine and delayed call of the frame: layouts arrange their children here.
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app gained (true) or lost (false) the input focus.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  GameObject& Owner() const { return *Object; }
  World& GetWorld() const;
  // The registered type name ("Button"), or "" for a type that scene files cannot create.
  const std::string& TypeName() const { return Type; }

  bool Enabled() const { return EnabledSelf; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy: the state in which Update runs.
  bool IsActiveAndEnabled() const { return EnabledCalled; }

  // Runs routine now until its first wait, then steps it between frames while this component is enabled.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Calls action once after delaySeconds (at the first frame at or past that time).
  void Invoke(std::function<void()> action, double delaySeconds);
  // Calls action first after firstDelaySeconds (0: on the next frame step), then every intervalSeconds.
  void InvokeRepeating(std::function<void()> action, double firstDelaySeconds, double intervalSeconds);
  void CancelInvokes();

  Handle<Component> Self() { return Handle<Component>(weak_from_this()); }

 private:
  friend class GameObject;
  friend class World;
  GameObject* Object = nullptr;  // set once when attached; the object owns its components
  std::string Type;
  bool EnabledSelf = true;
  bool EnabledCalled = false;  // OnEnable was delivered and OnDisable not yet
  bool Awoken = false;
  bool Started = false;
  bool Destroyed = false;  // OnDestroy delivered or on its way
};

// A typed handle to a component.
template <typename T>
Handle<T> HandleOf(T& component) {
  return Handle<T>(std::static_pointer_cast<T>(component.shared_from_this()));
}

}  // namespace engine
