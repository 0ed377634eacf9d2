// The running game: the current screen's objects, the objects kept across screens, the frame loop and its
// timed work, and the loading of screens and templates from the assets' Scenes/ and Prefabs/ folders.
//
// One frame (Step): Start for components enabled since the last frame; the input phase (set by the front
// end); Update; delayed calls, routines and timed destroys that are due; LateUpdate; then, at the end of the
// frame, the destroys asked for and a screen change asked for during the frame.
//
// The most recently made World is Current() until it is destroyed; components reach theirs through Owner().
#pragma once

#include <functional>
#include <map>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/loop_work.h"
#include "base/result.h"
#include "engine/core/scene_file.h"
#include "engine/core/scheduler.h"

namespace engine {

// A screen loading in the background (LoadSceneAsync). Progress climbs to 0.9 while the file is read and
// built, and stays there while AllowSceneActivation is false; once allowed, the screen replaces the current
// one at the end of the frame, Progress becomes 1 and IsDone true.
class SceneLoad {
 public:
  bool AllowSceneActivation = true;
  float Progress() const { return ProgressValue; }
  bool IsDone() const { return Done; }
  // The reason the load failed; the current screen then stays.
  const std::string& Error() const { return Failure; }

 private:
  friend class World;
  std::string SceneName;
  std::future<base::Result<SceneDocument>> Reading;
  std::shared_ptr<GameObject> Holder;
  float ProgressValue = 0;
  bool Done = false;
  std::string Failure;
};

class World {
 public:
  explicit World(ComponentRegistry& registry = ComponentRegistry::Global());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  ComponentRegistry& Registry() const { return Types; }

  // --- objects
  // A new empty object as the last child of parent, or at the top level of the current screen.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // The template at a resource path ("Prefabs/ItemSlots/ItemSlot" -> Prefabs/ItemSlots/ItemSlot.json) as the
  // last child of parent (nullptr: top level of the current screen). Files are read once and cached.
  base::Result<GameObject*> Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
  // Keeps object's top-level object (and so object with it) across screen changes.
  void DontDestroyOnLoad(GameObject& object);

  // Finds by name or by path. "A/B" is an object named B whose parent is named A, anywhere; "/A/B" starts at a
  // top-level object. Active objects only unless asked; the current screen first, then the kept objects.
  GameObject* Find(std::string_view path, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    ForEachObject(includeInactive, [&found](GameObject& object) {
      for (T* component : object.GetComponents<T>()) found.push_back(component);
    });
    return found;
  }
  // The current screen's top-level objects, then the kept ones, in order.
  std::vector<GameObject*> TopLevelObjects() const;
  // Calls visit for every object, depth first in child order (current screen, then kept objects).
  void ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& visit) const;

  // --- screens
  // Replaces the current screen with Scenes/<name>.json (kept objects stay). Asked during a frame, the change
  // happens at its end. A missing or bad file is refused: the current screen stays and the error is returned.
  base::Result<> LoadScene(std::string_view name);
  // Loads Scenes/<name>.json while frames go on; see SceneLoad.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  const std::string& ActiveSceneName() const { return SceneName; }

  // --- frame loop
  // Runs one frame of deltaSeconds of game time.
  void Step(double deltaSeconds);
  // The app gained or lost the focus: OnApplicationFocus on every active, enabled component.
  void SetFocus(bool hasFocus);
  // Called each frame between Start and Update; the front end feeds input to the interface here.
  void SetInputPhase(std::function<void()> phase) { InputPhase = std::move(phase); }
  // The app's work around every frame (see LoopWork); none by default. The caller keeps it alive while set.
  void SetLoopWork(LoopWork* work) { Work = work; }
  LoopWork* GetLoopWork() const { return Work; }
  bool IsWalking() const { return WalkDepth > 0; }
  bool InFrame() const { return FrameRunning; }
  Scheduler& Timers() { return Timing; }

 private:
  friend class GameObject;
  friend class Component;

  std::shared_ptr<GameObject> MakeHolder(bool active);
  void QueueDestroy(GameObject& object);
  void QueueStart(Component& component) { PendingStarts.push_back(HandleOf(component)); }
  // Runs change now, or right after the walk in progress.
  void Restructure(std::function<void()> change);
  void DestroyNow(GameObject& object);
  void DeliverDestroy(GameObject& object);
  void FinishFrame();
  void SwapPendingScreens();
  void StepBackgroundLoads();
  base::Result<SceneDocument> TemplateDocument(std::string_view templatePath);
  void KeepTopLevel(GameObject& top);
  void ApplyChanges();
  template <typename Visit>
  void Walk(Visit visit);
  template <typename Visit>
  void WalkObject(GameObject& object, Visit& visit);

  ComponentRegistry& Types;
  World* PreviousCurrent;
  Scheduler Timing;
  std::shared_ptr<GameObject> Screen;  // holder of the current screen's top-level objects
  std::shared_ptr<GameObject> Kept;    // holder of the objects kept across screens
  std::string SceneName;
  std::vector<Handle<GameObject>> PendingDestroys;
  std::vector<Handle<Component>> PendingStarts;
  std::vector<std::function<void()>> PendingChanges;
  std::shared_ptr<GameObject> PendingScreen;
  std::string PendingScreenName;
  std::vector<std::shared_ptr<SceneLoad>> BackgroundLoads;
  std::map<std::string, SceneDocument, std::less<>> Templates;
  std::function<void()> InputPhase;
  LoopWork* Work = nullptr;
  int WalkDepth = 0;
  bool FrameRunning = false;
  bool Swapping = false;
  bool Closing = false;
};

}  // namespace engine
