// A weak reference to an object or a component of the tree. It never dangles: once its target is destroyed
// (at the end of the frame that asked for it) the handle reads as none. Copy freely; it owns nothing.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>

namespace engine {

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(std::weak_ptr<T> target) : Target(std::move(target)) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Target(other.Weak()) {}

  // The target, or nullptr once it is gone. The pointer is good until the end of the current frame.
  T* Get() const { return Target.lock().get(); }
  T* operator->() const {
    T* target = Get();
    assert(target && "a handle was used after its target was destroyed: test it first");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return !Target.expired(); }

  // The same target seen as a derived type; none when it is not one.
  template <typename U>
  Handle<U> As() const {
    return Handle<U>(std::dynamic_pointer_cast<U>(Target.lock()));
  }

  const std::weak_ptr<T>& Weak() const { return Target; }
  // Two handles are equal when they name the same target (both none counts as equal).
  bool operator==(const Handle& other) const {
    return !Target.owner_before(other.Target) && !other.Target.owner_before(Target) && bool(*this) == bool(other);
  }

 private:
  std::weak_ptr<T> Target;
};

}  // namespace engine
