/*
 * Keeps the object tree and brings each component's lifecycle in line with it. Changes to an
 * active flag or a parent end in RefreshActivation, which walks the subtree and lets
 * RefreshComponent deliver only the callbacks whose state differs. Moves inside the running tree
 * go through the world's Restructure, while detached trees change at once. Parents own their
 * children through shared pointers, and the link back to the parent is a plain pointer that attach
 * and detach must keep in step.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/error_log.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : Owner(&world), ObjectName(std::move(name)) {}

GameObject::~GameObject() {
  // Children go first, then components, each after its object is detached from them.
  for (auto& child : ChildList) child->ParentObject = nullptr;
  // A child still held elsewhere outlives this call, which is why its parent link was cleared
  // first.
  ChildList.clear();
  ComponentList.clear();
}

bool GameObject::ActiveInHierarchy() const {
  // Climbs ParentObject rather than Parent(), so the hidden screen holder's flag counts too.
  for (const GameObject* object = this; object; object = object->ParentObject)
    if (!object->Active) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (Active == active) return;
  Active = active;
  RefreshActivation();
}

GameObject* GameObject::Parent() const {
  return ParentObject && !ParentObject->ScreenRoot ? ParentObject : nullptr;
}

GameObject* GameObject::Child(size_t index) const {
  return index < ChildList.size() ? ChildList[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> children;
  children.reserve(ChildList.size());
  for (const auto& child : ChildList) children.push_back(child.get());
  return children;
}

size_t GameObject::SiblingIndex() const {
  if (!ParentObject) return 0;
  const auto& siblings = ParentObject->ChildList;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  // Captures a handle, not this, because the object may be gone by the time the action runs.
  Owner->Restructure([self = Self(), index] {
    if (GameObject* object = self.Get()) object->Reorder(index);
  });
}

void GameObject::Reorder(size_t index) {
  if (!ParentObject) return;
  auto& siblings = ParentObject->ChildList;
  auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
  // This copy keeps the object alive while its slot in the list is erased.
  std::shared_ptr<GameObject> self = *at;
  siblings.erase(at);
  // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C, and 9
  // is clamped to the end.
  siblings.insert(siblings.begin() + std::min(index, siblings.size()), std::move(self));
}

void GameObject::SetParent(GameObject* parent) {
  // Starts at parent itself, so making an object its own parent is refused as well.
  for (GameObject* above = parent; above; above = above->ParentObject)
    if (above == this) {
      assert(!"an object cannot become a child of itself or of its own descendant");
      ErrorLog::Write("'" + Path() + "' was not moved under '" + parent->Path() + "', which lies inside it");
      return;
    }
  // An object outside the running tree (a template being instantiated) moves at once.
  if (!InRunningTree()) return MoveTo(parent);
  Owner->Restructure([self = Self(), target = parent ? parent->Self() : Handle<GameObject>()] {
    GameObject* object = self.Get();
    if (object) object->MoveTo(target.Get());
  });
}

bool GameObject::InRunningTree() const {
  const GameObject* top = this;
  while (top->ParentObject) top = top->ParentObject;
  return top->ScreenRoot && top->Active;
}

void GameObject::MoveTo(GameObject* parent) {
  GameObject& target = parent ? *parent : *Owner->Screen;
  // Under the same parent only the order changes; no ancestor differs, so activation needs no
  // refresh.
  if (ParentObject == &target) return Reorder(target.ChildList.size());
  std::shared_ptr<GameObject> self = DetachFromParent();
  // An object without a parent is in no child list, so some other shared pointer must already own
  // it here.
  if (!self) self = shared_from_this();
  // Nothing is refreshed between detach and attach, so a component active in both places gets no
  // OnDisable and OnEnable pair.
  target.AttachChild(std::move(self), target.ChildList.size());
}

void GameObject::AttachChild(std::shared_ptr<GameObject> child, size_t index) {
  // The link must be set before the refresh below, which climbs it to work out the active state.
  child->ParentObject = this;
  GameObject* attached = child.get();
  ChildList.insert(ChildList.begin() + std::min(index, ChildList.size()), std::move(child));
  attached->RefreshActivation();
}

std::shared_ptr<GameObject> GameObject::DetachFromParent() {
  if (!ParentObject) return nullptr;
  auto& siblings = ParentObject->ChildList;
  auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
  // Ownership is moved out before the erase, which could otherwise destroy this object in the
  // middle of the call.
  std::shared_ptr<GameObject> self = std::move(*at);
  siblings.erase(at);
  ParentObject = nullptr;
  return self;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  // For "Title/Text" the first pass finds Title and leaves "Text"; the second searches Title's
  // children. An empty path returns this object.
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const auto& child : current->ChildList)
      if (child->ObjectName == name && !child->DestroyRequested) {
        next = child.get();
        break;
      }
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  if (!Parent()) return ObjectName;
  return Parent()->Path() + "/" + ObjectName;
}

Component& GameObject::AddComponent(std::shared_ptr<Component> component) {
  assert(component && !component->Object && "a component belongs to one object");
  component->Object = this;
  if (component->Type.empty()) component->Type = Owner->Registry().NameOf(*component);
  Component& added = *component;
  // Stored before the refresh, so that Awake can already find the component on its object.
  ComponentList.push_back(std::move(component));
  // Awake and OnEnable may run in here, so values the caller sets on the returned component come
  // too late for them.
  RefreshComponent(added, ActiveInHierarchy() && !DestroyRequested);
  return added;
}

void GameObject::RefreshActivation() {
  bool active = ActiveInHierarchy() && !DestroyRequested;
  // Callbacks may add components or children: walk by index and read the sizes afresh.
  for (size_t i = 0; i < ComponentList.size(); ++i) RefreshComponent(*ComponentList[i], active);
  for (size_t i = 0; i < ChildList.size(); ++i) ChildList[i]->RefreshActivation();
}

void GameObject::RefreshComponent(Component& component, bool objectActive) {
  std::shared_ptr<Component> hold = component.shared_from_this();  // a callback may not free its own component
  if (objectActive && !component.Awoken) {
    // Marked before the call, so a refresh caused by Awake itself cannot deliver it twice.
    component.Awoken = true;
    component.Awake();
    // Awake may have deactivated or destroyed the object, so the state is read again.
    objectActive = ActiveInHierarchy() && !DestroyRequested;
  }
  bool enable = objectActive && component.EnabledSelf && !component.Destroyed;
  if (enable && !component.EnabledCalled) {
    // Set before OnEnable because StartRoutine refuses a component without this flag.
    component.EnabledCalled = true;
    component.OnEnable();
    if (!component.Started) Owner->QueueStart(component);
  } else if (!enable && component.EnabledCalled) {
    // Cleared before OnDisable, so a routine started from that hook is refused; delayed calls are
    // not cancelled here.
    component.EnabledCalled = false;
    Owner->Timers().StopRoutines(component);
    component.OnDisable();
  }
}

void GameObject::Destroy() {
  if (DestroyRequested) return;
  Owner->QueueDestroy(*this);
}

void GameObject::Destroy(double delaySeconds) {
  // The due time is absolute: a delay of 2 requested at game time 10 gives 12.
  Owner->Timers().AddTimedDestroy(Self(), Time::Seconds() + delaySeconds);
}

}  // namespace engine
