#include "engine/core/world.h"

#include <cassert>
#include <chrono>
#include <optional>

#include "engine/core/time.h"
#include "engine/platform/background_work.h"
#include "engine/platform/error_log.h"
#include "engine/platform/resources.h"

namespace engine {

namespace {
// Worlds may nest: the constructor saves the value it replaces in PreviousCurrent, and the
// destructor restores it only while its own world is still the current one.
World* current = nullptr;

// Scene names and template paths come from content and scripts: keep them inside the assets folder.
bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes size() so that a trailing slash is caught: in "A/" start becomes 2, the
  // last segment is empty and the path is refused.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string ScreenLabel(std::string_view name) { return "Scenes/" + std::string(name) + ".json"; }

// Refuses a screen name that could lead outside the Scenes folder.
base::Result<> CheckScreenName(std::string_view name) {
  if (name.find('/') == std::string_view::npos && IsSafeResourcePath(name)) return {};
  return base::Error::BadArgument(ScreenLabel(name) + ": not a valid screen name");
}

// Does the chain of parents above object match names, nearest parent last?
bool ParentsMatch(const GameObject& object, const std::vector<std::string_view>& names, bool anchored) {
  const GameObject* above = &object;
  for (size_t i = names.size(); i-- > 0;) {
    above = above->Parent();
    if (!above || above->Name() != names[i]) return false;
  }
  // Parent() is null for a top-level object although it hangs under a holder. With no names, above
  // is still object itself, so "/B" demands a top-level B.
  return !anchored || !above->Parent();
}
}  // namespace

World::World(ComponentRegistry& registry) : Types(registry), PreviousCurrent(current) {
  Time::Reset();
  Screen = MakeHolder(true);
  Kept = MakeHolder(true);
  current = this;
}

// Closing comes first so that an OnDestroy asking for LoadScene is refused. The callbacks run
// while both holders still exist. Clearing BackgroundLoads can block: a future from std::async
// waits for its thread when the last reference to it goes.
World::~World() {
  Closing = true;
  for (GameObject* top : TopLevelObjects()) DeliverDestroy(*top);
  Screen.reset();
  Kept.reset();
  PendingScreen.reset();
  BackgroundLoads.clear();
  if (current == this) current = PreviousCurrent;
}

World* World::Current() { return current; }

std::shared_ptr<GameObject> World::MakeHolder(bool active) {
  auto holder = std::make_shared<GameObject>(*this, "");
  holder->ScreenRoot = true;
  holder->Active = active;
  return holder;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  GameObject& target = parent ? *parent : *Screen;
  target.AttachChild(std::move(object), target.ChildList.size());
  return created;
}

base::Result<SceneDocument> World::TemplateDocument(std::string_view templatePath) {
  // A hit skips the path check because a path is cached only after passing it. Failures are not
  // cached, so the next call tries the file again.
  if (auto cached = Templates.find(templatePath); cached != Templates.end()) return cached->second;
  std::string label = std::string(templatePath) + ".json";
  if (!IsSafeResourcePath(templatePath)) return base::Error::BadArgument(label + ": not a valid template path");
  base::Result<SceneDocument> parsed = SceneFile::Parse(Resources::Root() / label, label);
  if (parsed) Templates.emplace(std::string(templatePath), parsed.Value());
  return parsed;
}

base::Result<GameObject*> World::Instantiate(std::string_view templatePath, GameObject* parent) {
  base::Result<SceneDocument> document = TemplateDocument(templatePath);
  auto fail = [](base::Error error) -> base::Result<GameObject*> {
    ErrorLog::Write(error.Message);
    return error;
  };
  if (!document) return fail(document.Error());
  std::string label = std::string(templatePath) + ".json";
  // The template is built off to the side, under an inactive holder; on an error the holder is
  // dropped and nothing has joined the screen.
  std::shared_ptr<GameObject> holder = MakeHolder(false);
  base::Result<> built = SceneFile::Build(*document.Value(), label, *this, *holder, Types);
  if (!built) return fail(built.Error());
  if (holder->ChildList.size() != 1) {
    return fail(base::Error::BadContent(label + ": a template holds exactly one top-level object"));
  }
  GameObject& instance = *holder->ChildList.front();
  instance.MoveTo(parent);
  return &instance;
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* top = &object;
  while (top->Parent()) top = top->Parent();
  if (top->ParentObject == Kept.get()) return;
  // The move may be delayed until a walk ends, so it carries a handle, not a pointer, and does
  // nothing if the object is gone by then.
  Restructure([this, target = top->Self()] {
    if (GameObject* alive = target.Get()) KeepTopLevel(*alive);
  });
}

void World::KeepTopLevel(GameObject& top) {
  std::shared_ptr<GameObject> held = top.DetachFromParent();
  if (!held) held = top.shared_from_this();
  Kept->AttachChild(std::move(held), Kept->ChildList.size());
}

void World::ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& object) {
    if (object.DestroyRequested || (!includeInactive && !object.Active)) return;
    visit(object);
    for (size_t i = 0; i < object.ChildList.size(); ++i) walk(*object.ChildList[i]);
  };
  for (GameObject* top : TopLevelObjects()) walk(*top);
}

std::vector<GameObject*> World::TopLevelObjects() const {
  std::vector<GameObject*> tops = Screen->Children();
  for (GameObject* kept : Kept->Children()) tops.push_back(kept);
  return tops;
}

GameObject* World::Find(std::string_view path, bool includeInactive) const {
  bool anchored = !path.empty() && path.front() == '/';
  if (anchored) path.remove_prefix(1);
  std::vector<std::string_view> names;
  // "/A/B" has lost its leading slash by now and splits into A and B; B becomes own and A stays in
  // names.
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    names.push_back(path.substr(start, slash == path.npos ? path.npos : slash - start));
    if (slash == path.npos) break;
    start = slash + 1;
  }
  std::string_view own = names.back();
  names.pop_back();
  GameObject* found = nullptr;
  ForEachObject(includeInactive, [&](GameObject& object) {
    if (!found && object.Name() == own && ParentsMatch(object, names, anchored)) found = &object;
  });
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject(false, [&](GameObject& object) {
    if (!found && object.Tag() == tag) found = &object;
  });
  return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  ForEachObject(false, [&](GameObject& object) {
    if (object.Tag() == tag) found.push_back(&object);
  });
  return found;
}

base::Result<> World::LoadScene(std::string_view name) {
  if (Closing) return base::Error::Unavailable(ScreenLabel(name) + ": not loaded, the game is closing");
  const base::Result<> named = CheckScreenName(name);
  const std::string label = ScreenLabel(name);
  base::Result<SceneDocument> document = named ? SceneFile::Parse(Resources::Root() / label, label) : named.Error();
  if (!document) {
    ErrorLog::Write(document.Error().Message);
    return document.Error();
  }
  std::shared_ptr<GameObject> holder = MakeHolder(false);
  base::Result<> built = SceneFile::Build(*document.Value(), label, *this, *holder, Types);
  if (!built) {
    ErrorLog::Write(built.Error().Message);
    return built;
  }
  // During a frame, or from a callback of a screen change in progress, the change waits for a safe moment.
  PendingScreen = std::move(holder);
  PendingScreenName = name;
  // Outside a frame or a swap, the new screen is in place when this returns. Until a swap happens,
  // a later successful call replaces the pending screen.
  if (!FrameRunning && !Swapping) SwapPendingScreens();
  return {};
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  load->SceneName = name;
  // Reading and parsing touch no engine state, so they run on another thread (where the platform has one);
  // building objects runs here.
  base::Result<> named = CheckScreenName(name);
  std::filesystem::path file = Resources::Root() / ScreenLabel(name);
  load->Reading = std::async(BackgroundWork, [named, file, label = ScreenLabel(name)] {
    return named ? SceneFile::Parse(file, label) : base::Result<SceneDocument>(named.Error());
  });
  BackgroundLoads.push_back(load);
  return load;
}

void World::StepBackgroundLoads() {
  for (const std::shared_ptr<SceneLoad>& load : BackgroundLoads) {
    if (load->Reading.valid() &&
        load->Reading.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) {
      base::Result<SceneDocument> document = load->Reading.get();
      std::string label = ScreenLabel(load->SceneName);
      base::Result<> built = document ? base::Result<>{} : base::Result<>{document.Error()};
      if (built) {
        load->Holder = MakeHolder(false);
        built = SceneFile::Build(*document.Value(), label, *this, *load->Holder, Types);
      }
      if (!built) {
        ErrorLog::Write(built.Error().Message);
        load->Failure = built.Error().Message;
        load->Holder.reset();
        load->Done = true;
        continue;
      }
      load->ProgressValue = 0.9f;
    }
    if (load->Holder && load->AllowSceneActivation && !PendingScreen) {
      PendingScreen = std::move(load->Holder);
      PendingScreenName = load->SceneName;
      load->ProgressValue = 1;
      load->Done = true;
    }
  }
  std::erase_if(BackgroundLoads, [](const auto& load) { return load->Done; });
}

void World::SwapPendingScreens() {
  // A screen's OnDestroy or Awake may ask for yet another screen: each waits for the one before to settle.
  Swapping = true;
  while (PendingScreen) {
    std::shared_ptr<GameObject> old = std::move(Screen);
    std::shared_ptr<GameObject> next = std::move(PendingScreen);
    Screen = next;
    SceneName = std::move(PendingScreenName);
    for (GameObject* top : old->Children()) DeliverDestroy(*top);
    old.reset();
    next->Active = true;
    // An Awake may keep its object across screens: the move waits until every object of the screen is awake,
    // or the objects after it would shift under the walk and never start.
    ++WalkDepth;
    next->RefreshActivation();
    if (--WalkDepth == 0) ApplyChanges();
  }
  Swapping = false;
}

void World::QueueDestroy(GameObject& object) {
  // The flag hides the object and its children from ForEachObject and the searches at once; the
  // removal itself waits for FinishFrame.
  object.DestroyRequested = true;
  PendingDestroys.push_back(object.Self());
}

// Tells a subtree it is going, parents before children, without detaching anything. An enabled
// component gets OnDisable, then OnDestroy; the Destroyed flag keeps a second pass over the same
// object from repeating either.
void World::DeliverDestroy(GameObject& object) {
  object.DestroyRequested = true;
  for (size_t i = 0; i < object.ComponentList.size(); ++i) {
    Component& component = *object.ComponentList[i];
    if (component.Destroyed) continue;
    std::shared_ptr<Component> hold = component.shared_from_this();
    if (component.EnabledCalled) {
      component.EnabledCalled = false;
      Timing.StopRoutines(component);
      component.OnDisable();
    }
    component.Destroyed = true;
    // Repeated because OnDisable may have started a routine, and a component that was not enabled
    // skipped the first stop.
    Timing.StopRoutines(component);
    Timing.CancelInvokes(component);
    component.OnDestroy();
  }
  for (size_t i = 0; i < object.ChildList.size(); ++i) DeliverDestroy(*object.ChildList[i]);
}

void World::DestroyNow(GameObject& object) {
  std::shared_ptr<GameObject> held = object.shared_from_this();
  DeliverDestroy(object);
  object.DetachFromParent();
}

void World::Restructure(std::function<void()> change) {
  // Changing child lists during a walk would upset its indexes: at index 1 of A, B, C, removing A
  // shifts C to 1, and the walk goes on at 2 and misses it.
  if (WalkDepth > 0) {
    PendingChanges.push_back(std::move(change));
  } else {
    change();
  }
}

void World::FinishFrame() {
  // OnDestroy may ask for more destroys or a screen change: settle until nothing is left, within reason.
  for (int round = 0; round < 100; ++round) {
    // Taking the list out first lets OnDestroy queue more destroys without touching the loop
    // below; the next round handles them.
    std::vector<Handle<GameObject>> destroys = std::move(PendingDestroys);
    PendingDestroys.clear();
    for (const Handle<GameObject>& target : destroys)
      if (GameObject* object = target.Get()) DestroyNow(*object);
    SwapPendingScreens();
    if (PendingDestroys.empty() && !PendingScreen) return;
  }
  ErrorLog::Write("The end of a frame kept asking for more destroys; the rest waits for the next frame");
}

template <typename Visit>
void World::WalkObject(GameObject& object, Visit& visit) {
  if (!object.Active) return;
  // Callbacks may append components and children: index afresh each time (nothing is removed mid-walk).
  for (size_t i = 0; i < object.ComponentList.size(); ++i) {
    Component& component = *object.ComponentList[i];
    if (component.EnabledCalled) visit(component);
  }
  for (size_t i = 0; i < object.ChildList.size(); ++i) WalkObject(*object.ChildList[i], visit);
}

template <typename Visit>
void World::Walk(Visit visit) {
  // A counter, not a flag, because a callback can start another walk, for example through
  // SetFocus; only the outermost one applies the queued changes.
  ++WalkDepth;
  WalkObject(*Screen, visit);
  WalkObject(*Kept, visit);
  if (--WalkDepth == 0) ApplyChanges();
}

void World::ApplyChanges() {
  // Working on a local list keeps a walk started by one of the changes from running the rest a
  // second time.
  std::vector<std::function<void()>> changes = std::move(PendingChanges);
  PendingChanges.clear();
  for (auto& change : changes) change();
}

void World::Step(double deltaSeconds) {
  assert(!FrameRunning && "Step was called from inside a frame");
  FrameRunning = true;
  Time::BeginFrame(deltaSeconds);
  StepBackgroundLoads();

  // A component queued during this pass waits for the next frame. If it has not started before,
  // its Update and LateUpdate wait too, since both test Started.
  std::vector<Handle<Component>> starts = std::move(PendingStarts);
  PendingStarts.clear();
  ++WalkDepth;
  for (const Handle<Component>& handle : starts) {
    Component* component = handle.Get();
    if (component && component->EnabledCalled && !component->Started) {
      component->Started = true;
      component->Start();
    }
  }
  if (--WalkDepth == 0) ApplyChanges();

  if (InputPhase) InputPhase();
  Walk([](Component& component) {
    if (component.Started) component.Update();
  });
  Timing.Step(Time::Seconds(), Time::FrameCount());
  Walk([](Component& component) {
    if (component.Started) component.LateUpdate();
  });
  FinishFrame();
  // Cleared only after FinishFrame, so a LoadScene from OnDestroy stays pending for its loop
  // instead of swapping in the middle of it.
  FrameRunning = false;
}

void World::SetFocus(bool hasFocus) {
  // Started is not tested, so a component enabled but still waiting for Start hears of the focus
  // too.
  Walk([hasFocus](Component& component) { component.OnApplicationFocus(hasFocus); });
}

}  // namespace engine
