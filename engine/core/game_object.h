// One object of the tree: a name, a tag, an active flag, ordered children, components, a Transform for the
// world and a RectTransform for the interface. Objects are made by a World (CreateObject, Instantiate, scene
// files) and owned by their parent; hold them through Handle<GameObject>, which reads as none once the object
// is destroyed. A top-level object of a screen has no Parent().
//
// Structure while the tree is walked (during Update and the other per-frame passes): a new child may be added
// at once (it is first updated on the next frame); moving or reordering an object already in the tree is done
// right after the walk; Destroy always waits for the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  engine::Transform Transform;
  engine::RectTransform Rect;

  const std::string& Name() const { return ObjectName; }
  void SetName(std::string name) { ObjectName = std::move(name); }
  const std::string& Tag() const { return ObjectTag; }
  void SetTag(std::string tag) { ObjectTag = std::move(tag); }

  bool ActiveSelf() const { return Active; }
  // Active itself and every parent, and part of a running screen (not one still loading).
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // None for a top-level object.
  GameObject* Parent() const;
  size_t ChildCount() const { return ChildList.size(); }
  GameObject* Child(size_t index) const;
  std::vector<GameObject*> Children() const;
  size_t SiblingIndex() const;
  // Moves the object among its siblings; an index past the end makes it the last.
  void SetSiblingIndex(size_t index);
  // Makes the object the last child of parent (nullptr: a top-level object of its screen), keeping its own
  // RectTransform and Transform values.
  void SetParent(GameObject* parent);

  // The descendant at a path of names relative to this object ("Title/Text"), inactive ones included; the
  // first match in child order at each step; nullptr when there is none.
  GameObject* Find(std::string_view path) const;
  // Names from the top-level object down to this one, joined by "/".
  std::string Path() const;

  Component& AddComponent(std::shared_ptr<Component> component);
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_shared<T>(std::forward<Args>(args)...)));
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : ComponentList)
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->Destroyed) return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : ComponentList)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->Destroyed) found.push_back(typed);
    return found;
  }
  // This object's first T or, depth first in child order, a descendant's; inactive descendants only on request.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : ChildList)
      if (includeInactive || child->Active)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  // This object's first T or the nearest parent's.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->Parent())
      if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return ComponentList; }

  // Destroys the object, its children and their components at the end of the current frame (of the next
  // one when no frame is running); after that every handle to them reads as none.
  void Destroy();
  // The same, seconds of game time from now.
  void Destroy(double delaySeconds);
  bool IsDestroyRequested() const { return DestroyRequested; }

  World& GetWorld() const { return *Owner; }
  Handle<GameObject> Self() { return Handle<GameObject>(weak_from_this()); }

 private:
  friend class World;
  friend class Component;

  void AttachChild(std::shared_ptr<GameObject> child, size_t index);
  std::shared_ptr<GameObject> DetachFromParent();
  void MoveTo(GameObject* parent);
  void Reorder(size_t index);
  // Delivers Awake, OnEnable and OnDisable to match the active state of each object of this subtree.
  void RefreshActivation();
  void RefreshComponent(Component& component, bool objectActive);
  // Under the current screen or the kept objects (not a template or a screen still being built).
  bool InRunningTree() const;

  World* Owner;
  std::string ObjectName;
  std::string ObjectTag = "Untagged";
  bool Active = true;
  bool ScreenRoot = false;  // the hidden holder of a screen's top-level objects
  bool DestroyRequested = false;
  GameObject* ParentObject = nullptr;
  std::vector<std::shared_ptr<GameObject>> ChildList;
  std::vector<std::shared_ptr<Component>> ComponentList;
};

}  // namespace engine
