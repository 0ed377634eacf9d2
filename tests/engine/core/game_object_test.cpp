/*
 * Checks the object tree: how objects are found, ordered and re-parented, when component lifecycle
 * calls arrive, and what is put off until a frame ends. Each test builds its own small tree in a
 * fresh world and drives it with Step. Probes write their lifecycle calls to one journal shared by
 * the whole process; Take returns the lines and empties it, so each expectation covers only the
 * calls since the last Take. Handles show whether an object still exists after a step, where a
 * plain pointer could not.
 */
#include "engine/core/game_object.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "probe.h"

namespace engine {
namespace {

using testing::Probe;
using testing::SharedJournal;

constexpr double Frame = 1.0 / 60;

class GameObjectTest : public ::testing::Test {
 protected:
  // The journal outlives each test, so lines left by an earlier one are thrown away first.
  void SetUp() override { SharedJournal().Take(); }
  Probe& AddProbe(GameObject& object, const std::string& label) {
    return object.AddComponent<Probe>(label);
  }
  ComponentRegistry Registry;
  // Must stay below Registry: members are built in declared order, and the world is given the
  // registry.
  World Game{Registry};
};

TEST_F(GameObjectTest, FindsByRelativePathIncludingInactiveChildren) {
  GameObject& panel = Game.CreateObject("ContentPanel");
  GameObject& button = Game.CreateObject("Button", &panel);
  GameObject& title = Game.CreateObject("Title", &panel);
  GameObject& text = Game.CreateObject("Text", &title);
  title.SetActive(false);

  // A relative path is followed from the panel downwards, and an inactive Title hides neither
  // itself nor its Text. A step that fails gives null, and the empty path gives the panel itself.
  struct Case {
    const char* Path;
    GameObject* Expected;
  } cases[] = {{"Button", &button}, {"Title/Text", &text}, {"Title", &title}, {"Missing", nullptr},
               {"Title/Missing", nullptr}, {"Button/Text", nullptr}, {"", &panel}};
  for (const Case& c : cases) EXPECT_EQ(panel.Find(c.Path), c.Expected) << c.Path;
  EXPECT_EQ(text.Path(), "ContentPanel/Title/Text");
  EXPECT_EQ(text.Parent(), &title);
  EXPECT_EQ(panel.Parent(), nullptr);
}

TEST_F(GameObjectTest, WorldFindSkipsInactiveUnlessAskedAndMatchesPathSuffixes) {
  GameObject& canvas = Game.CreateObject("UICanvas");
  GameObject& panel = Game.CreateObject("ContentPanel", &canvas);
  GameObject& button = Game.CreateObject("Button", &panel);
  GameObject& other = Game.CreateObject("Button");
  // Without a leading slash a path may start at any depth; with one it must start at a top-level
  // object. So "/ContentPanel/Button" finds nothing, and "/Button" gives the top-level button
  // rather than the nested one. Names match whole: "Canvas" does not stand for "UICanvas".
  struct Case {
    const char* Path;
    bool IncludeInactive;
    GameObject* Expected;
  } cases[] = {
      {"ContentPanel/Button", false, &button},  {"UICanvas/ContentPanel/Button", false, &button},
      {"/UICanvas/ContentPanel/Button", false, &button}, {"/ContentPanel/Button", false, nullptr},
      {"/Button", false, &other},               {"Canvas/Button", false, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(Game.Find(c.Path, c.IncludeInactive), c.Expected) << c.Path;
  // The button's own flag stays on; being under an inactive parent is enough to hide it from the
  // plain search.
  panel.SetActive(false);
  EXPECT_EQ(Game.Find("ContentPanel/Button"), nullptr);
  EXPECT_EQ(Game.Find("ContentPanel/Button", true), &button);
}

TEST_F(GameObjectTest, FindsByTagActiveOnly) {
  GameObject& a = Game.CreateObject("A");
  GameObject& b = Game.CreateObject("B");
  GameObject& c = Game.CreateObject("C", &b);
  a.SetTag("Keep");
  c.SetTag("Keep");
  EXPECT_EQ(Game.FindWithTag("Keep"), &a);
  EXPECT_EQ(Game.FindAllWithTag("Keep"), (std::vector<GameObject*>{&a, &c}));
  // C itself stays active, but drops out of the tag search with its parent.
  b.SetActive(false);
  EXPECT_EQ(Game.FindAllWithTag("Keep"), (std::vector<GameObject*>{&a}));
  EXPECT_EQ(Game.FindWithTag("None"), nullptr);
}

TEST_F(GameObjectTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
  GameObject& parent = Game.CreateObject("P");
  GameObject& a = Game.CreateObject("A", &parent);
  GameObject& b = Game.CreateObject("B", &parent);
  GameObject& c = Game.CreateObject("C", &parent);
  EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&a, &b, &c}));
  c.SetSiblingIndex(0);
  EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&c, &a, &b}));
  EXPECT_EQ(a.SiblingIndex(), 1u);
  // An index past the end puts the child last instead of failing.
  c.SetSiblingIndex(99);
  EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&a, &b, &c}));
  GameObject& other = Game.CreateObject("Other");
  a.SetParent(&other);
  EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&b, &c}));
  EXPECT_EQ(a.Parent(), &other);
  // Without a parent the object becomes top-level, and goes to the end of that list.
  a.SetParent(nullptr);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(Game.TopLevelObjects().back(), &a);
}

TEST_F(GameObjectTest, LifecycleCallsComeInOrderAndStartWaitsForTheNextFrame) {
  GameObject& object = Game.CreateObject("O");
  Probe& probe = AddProbe(object, "p");
  // On an active object both calls are made within AddComponent, before any frame.
  EXPECT_EQ(SharedJournal().Take(), (std::vector<std::string>{"p Awake", "p OnEnable"}));
  Game.Step(Frame);
  // Start and the first Update fall in the same step.
  EXPECT_EQ(SharedJournal().Take(), (std::vector<std::string>{"p Start"}));
  EXPECT_EQ(probe.Updates, 1);
  object.SetActive(false);
  Game.Step(Frame);
  EXPECT_EQ(probe.Updates, 1) << "an inactive object is not updated";
  object.SetActive(true);
  probe.SetEnabled(false);
  Game.Step(Frame);
  EXPECT_EQ(probe.Updates, 1) << "a disabled component is not updated";
  // The three calls come from deactivating, activating and disabling, in that order. Neither Awake
  // nor Start is repeated.
  EXPECT_EQ(SharedJournal().Take(), (std::vector<std::string>{"p OnDisable", "p OnEnable", "p OnDisable"}));
  probe.SetEnabled(true);
  object.Destroy();
  // Destroy has made no call yet: the one line comes from enabling the probe again. OnDisable and
  // OnDestroy follow in the next step.
  EXPECT_EQ(SharedJournal().Take(), (std::vector<std::string>{"p OnEnable"}));
  Game.Step(Frame);
  EXPECT_EQ(SharedJournal().Take(), (std::vector<std::string>{"p OnDisable", "p OnDestroy"}));
}

TEST_F(GameObjectTest, AnInactiveParentHoldsBackAwakeUntilActivated) {
  GameObject& parent = Game.CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = Game.CreateObject("Child", &parent);
  AddProbe(child, "c");
  EXPECT_TRUE(SharedJournal().Take().empty());
  // ActiveSelf is the object's own flag; ActiveInHierarchy also needs its parents to be active.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(SharedJournal().Take(), (std::vector<std::string>{"c Awake", "c OnEnable"}));
}

TEST_F(GameObjectTest, HandlesReadAsNoneOnlyAfterTheEndOfTheFrame) {
  GameObject& object = Game.CreateObject("O");
  GameObject& child = Game.CreateObject("Child", &object);
  Probe& probe = AddProbe(child, "c");
  Handle<GameObject> objectHandle = object.Self();
  Handle<GameObject> childHandle = child.Self();
  Handle<Probe> probeHandle = HandleOf(probe);
  object.Destroy();
  EXPECT_TRUE(objectHandle) << "destruction waits for the end of the frame";
  EXPECT_EQ(Game.Find("O"), nullptr) << "an object on its way out is no longer found";
  // Destroying the parent takes its child and the child's component along, so all three handles
  // empty in the same step.
  Game.Step(Frame);
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(probeHandle);
  EXPECT_EQ(probeHandle.Get(), nullptr);
  EXPECT_TRUE(Game.TopLevelObjects().empty());
}

TEST_F(GameObjectTest, DestroyingOthersDuringUpdateLeavesNoDanglingPointer) {
  // Every probe destroys the next one and creates a new object while the tree is walked.
  std::vector<Handle<GameObject>> objects;
  for (int i = 0; i < 5; ++i) objects.push_back(Game.CreateObject("O" + std::to_string(i)).Self());
  for (size_t i = 0; i < objects.size(); ++i) {
    Probe& probe = AddProbe(*objects[i], "p");
    // The index is captured by value because the loop variable is gone when the hook runs; the
    // list is captured by reference and outlives the steps.
    probe.OnUpdate = [&, i](Probe& self) {
      // By the second frame the next object may be gone, so its handle is tested before use.
      if (i + 1 < objects.size() && objects[i + 1]) objects[i + 1]->Destroy();
      // Spawned objects hang under their maker and go with it, so only those of the first object
      // remain to be counted.
      Game.CreateObject("Spawned", &self.Owner());
    };
  }
  Game.Step(Frame);
  Game.Step(Frame);
  EXPECT_TRUE(objects[0]);
  for (size_t i = 1; i < objects.size(); ++i) EXPECT_FALSE(objects[i]) << i;
  EXPECT_EQ(objects[0]->ChildCount(), 2u) << "one object spawned in each frame";
}

TEST_F(GameObjectTest, MovesAskedForDuringTheWalkHappenAfterIt) {
  GameObject& a = Game.CreateObject("A");
  GameObject& b = Game.CreateObject("B");
  GameObject& moved = Game.CreateObject("Moved", &a);
  Probe& probe = AddProbe(a, "a");
  // A count the tree cannot reach, so the check also fails if the hook never ran.
  size_t childrenSeenAfterAsking = 99;
  probe.OnUpdate = [&](Probe&) {
    // Asks for the move only while it has not happened yet.
    if (moved.Parent() != &a) return;
    moved.SetParent(&b);
    childrenSeenAfterAsking = a.ChildCount();
  };
  Game.Step(Frame);
  EXPECT_EQ(childrenSeenAfterAsking, 1u) << "the walk in progress keeps its structure";
  EXPECT_EQ(moved.Parent(), &b);
}

TEST_F(GameObjectTest, FocusReachesActiveEnabledComponents) {
  AddProbe(Game.CreateObject("On"), "on");
  GameObject& off = Game.CreateObject("Off");
  AddProbe(off, "off");
  off.SetActive(false);
  // Drops the lines from adding the probes and switching one off, leaving only the focus calls.
  SharedJournal().Take();
  Game.SetFocus(false);
  Game.SetFocus(true);
  EXPECT_EQ(SharedJournal().Take(), (std::vector<std::string>{"on Focus off", "on Focus on"}));
}

TEST_F(GameObjectTest, GetComponentLooksAtTheObjectThenItsChildrenOrParents) {
  GameObject& top = Game.CreateObject("Top");
  GameObject& middle = Game.CreateObject("Middle", &top);
  GameObject& bottom = Game.CreateObject("Bottom", &middle);
  Probe& probe = AddProbe(middle, "m");
  // The plain lookup stays on the object itself; the next two go down to the children and up to
  // the parents.
  EXPECT_EQ(top.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(top.GetComponentInChildren<Probe>(), &probe);
  EXPECT_EQ(bottom.GetComponentInParent<Probe>(), &probe);
  // An inactive child is passed over by the search downwards unless the caller asks for inactive
  // ones.
  middle.SetActive(false);
  EXPECT_EQ(top.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(top.GetComponentInChildren<Probe>(true), &probe);
}

}  // namespace
}  // namespace engine
