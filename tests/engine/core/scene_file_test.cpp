/*
 * Loads scene and template files from the test fixtures into a World and checks what gets built,
 * what is refused and in which order objects wake, start and go away. The scene files can name
 * Probe, Clicker and Chooser because the fixture registers these before a test loads anything.
 * Probes write their lifecycle calls into one journal shared by the whole process, and the tests
 * take its lines to compare the order. Outside a frame, a direct load has taken effect when it
 * returns, while a background load needs frames to be stepped. The resource root, the error log,
 * the journal and the Awake hook all outlive a test, so they are set, emptied or put back around
 * each one.
 */
#include "engine/core/scene_file.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "engine/platform/resources.h"
#include "probe.h"

namespace engine {
namespace {

using testing::Clicker;
using testing::Probe;
using testing::SharedJournal;
constexpr double Frame = 1.0 / 60;

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the root is changed, so that TearDown can give later tests the root they
    // expect.
    PreviousRoot = Resources::Root();
    Resources::SetRoot(std::string(TIERLANDS_TEST_FIXTURES) + "/engine");
    // Game was built before this line and still finds these types, because it works with this same
    // Registry and not with a list taken at its construction.
    testing::RegisterProbe(Registry);
    ErrorLog::SetEchoToStderr(false);
    ErrorLog::TakeRecent();
    SharedJournal().Take();
  }
  void TearDown() override {
    Resources::SetRoot(PreviousRoot);
    // The hook is static and the tests that set it capture their fixture. Left in place, it would
    // be called by the probes of a later test with a fixture that no longer exists.
    Probe::AwakeHook = nullptr;
  }
  // The file is read on another thread: step frames until it is in, or give up after a generous while.
  void StepUntil(const std::function<bool()>& done) {
    // The pause of a millisecond gives the reading thread time, so giving up takes at least ten
    // seconds. Nothing is reported in that case, which is why callers check their condition again
    // afterwards.
    for (int frame = 0; frame < 10000 && !done(); ++frame) {
      Game.Step(Frame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::filesystem::path PreviousRoot;
  // Must stay declared above Game, which is built with it and has to be destroyed before it.
  ComponentRegistry Registry;
  World Game{Registry};
};

TEST_F(SceneFileTest, LoadsObjectsComponentsFieldsAndReferences) {
  // The load in the message runs only if the first one failed, so on success the scene is loaded
  // once.
  ASSERT_TRUE(Game.LoadScene("Good")) << Game.LoadScene("Good").Error().Message;
  EXPECT_EQ(Game.ActiveSceneName(), "Good");
  GameObject* controller = Game.Find("Controller");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->Tag(), "GameController");
  Probe* probe = controller->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->Label, "controller");
  EXPECT_EQ(probe->Count, 3);
  EXPECT_FLOAT_EQ(probe->Speed, 1.5f);
  EXPECT_TRUE(probe->Flag);
  EXPECT_EQ(probe->Words, (std::vector<std::string>{"a", "b"}));
  // The last argument includes inactive objects. The title is switched off in the file, and a
  // plain Find would not return it.
  GameObject* title = Game.Find("UICanvas/Panel/Title", true);
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->ActiveSelf());
  EXPECT_EQ(title->Transform.Position, (Vector3{1, 2, 3}));
  // References are written as paths in the file. Target leads to an object, while Partner leads to
  // the Probe that sits on the object "Panel".
  EXPECT_EQ(probe->Target.Get(), title);
  EXPECT_EQ(probe->Partner.Get(), Game.Find("Panel")->GetComponent<Probe>());
  GameObject* canvas = Game.Find("UICanvas");
  EXPECT_EQ(canvas->Rect.AnchorMax, (Vector2{1, 1}));
  EXPECT_EQ(canvas->Rect.Size, (Vector2{0, 0}));
  // Awake and OnEnable come after the whole screen is built, so references are ready in Awake.
  EXPECT_EQ(SharedJournal().Take(), (std::vector<std::string>{"controller Awake", "controller OnEnable",
                                                               "panel Awake", "panel OnEnable"}));
}

TEST_F(SceneFileTest, BadFilesAreRefusedWithTheFileAndObjectPath) {
  struct Case {
    const char* Scene;
    const char* Error;
  } cases[] = {
      {"BadJson", "Scenes/BadJson.json: bad JSON at line 3: "},
      {"BadUnknownComponent", "Scenes/BadUnknownComponent.json: object 'Root/Child': unknown component type 'Prob'"},
      {"BadUnknownField", "Scenes/BadUnknownField.json: object 'Root': component 'Probe' has no field 'Lable'"},
      {"BadBrokenReference",
       "Scenes/BadBrokenReference.json: object 'Root/Child': component 'Probe' field 'Target': reference to "
       "'Root/Nowhere', which is not an object of this file"},
      {"BadWrongFieldType",
       "Scenes/BadWrongFieldType.json: object 'Root': component 'Probe' field 'Count': expected a whole number, "
       "found a text"},
      {"BadUnknownObjectKey", "Scenes/BadUnknownObjectKey.json: object 'Root': unknown object key 'chidlren'"},
      {"BadMissingName", "Scenes/BadMissingName.json: object 'Root': an object needs a \"name\" text"},
      {"BadReferenceWithoutComponent",
       "Scenes/BadReferenceWithoutComponent.json: object 'Root': component 'Probe' field 'Partner': object "
       "'Root/Plain' has no component of the referenced type"},
      {"BadUnknownHandler",
       "Scenes/BadUnknownHandler.json: object 'Root': component 'Clicker' field 'OnClick': no component "
       "of object 'Root' has a handler 'OnClickMissing'"},
      {"BadHandlerArgumentType",
       "Scenes/BadHandlerArgumentType.json: object 'Root': component 'Clicker' field 'OnClick': handler "
       "'OnClickNumber': expected a whole number, found a text"},
      {"BadNotAnObjectList", "Scenes/BadNotAnObjectList.json: expected an object with an \"objects\" list"},
      {"BadValueCallKind",
       "Scenes/BadValueCallKind.json: object 'Root': component 'Chooser' field 'OnValueChanged': handler "
       "'OnClickWord': it takes a different kind of value than this widget raises"},
      {"Missing", "Scenes/Missing.json: the file cannot be read"},
      {"../Scenes/Good", "Scenes/../Scenes/Good.json: not a valid screen name"},
  };
  // A good screen is loaded first, so that each refusal has something it could damage.
  ASSERT_TRUE(Game.LoadScene("Other"));
  for (const Case& c : cases) {
    base::Result<> status = Game.LoadScene(c.Scene);
    // Only the start of the message is compared, so a row can end early: the one for BadJson stops
    // where the parser's own wording begins.
    EXPECT_EQ(status.Error().Message.substr(0, std::string(c.Error).size()), c.Error) << status.Error().Message;
    EXPECT_EQ(Game.ActiveSceneName(), "Other") << "a refused file leaves the screen as it was";
    std::vector<std::string> logged = ErrorLog::TakeRecent();
    // A refusal is logged exactly once, in the same words as the returned error. Taking the lines
    // also empties the log for the next row.
    EXPECT_EQ(logged, std::vector<std::string>{status.Error().Message});
  }
  // The name alone could survive while the objects were lost, so one of the objects is looked up
  // as well.
  EXPECT_NE(Game.Find("OtherRoot"), nullptr);
}

TEST_F(SceneFileTest, ButtonBindingsCallTheNamedHandlerWithItsArgument) {
  ASSERT_TRUE(Game.LoadScene("Bound"));
  // One click makes all the calls in the order of the file. Received stores texts, so the number
  // arrives as "7", and the handler that takes no argument leaves "-".
  Game.Find("MineButton")->GetComponent<Clicker>()->Click();
  EXPECT_EQ(Game.Find("World")->GetComponent<Probe>()->Received, (std::vector<std::string>{"Mineral", "7", "-"}));
  EXPECT_EQ(Game.Find("MineButton")->GetComponent<Clicker>()->OnClick[0].Description,
            "World.OnClickWord(\"Mineral\")");
}

TEST_F(SceneFileTest, ValueCallsPassTheRaisedValueUnlessTheyGiveAConstant) {
  ASSERT_TRUE(Game.LoadScene("ValueCalls"));
  // The raised 10 reaches the first handler. The second call has a constant in the file, which
  // replaces the 10, and the third handler takes no value at all.
  Game.Find("CraftDropdown")->GetComponent<testing::Chooser>()->Choose(10);
  EXPECT_EQ(Game.Find("CraftDropdown")->GetComponent<Probe>()->Received,
            (std::vector<std::string>{"10", "constant", "-"}));
  // Find passes over inactive objects unless told otherwise, so a hidden panel looks the same as a
  // missing one here.
  EXPECT_EQ(Game.Find("Panel"), nullptr) << "SetActive false hid the panel";
}

TEST_F(SceneFileTest, AScreenChangeAskedDuringAFrameHappensAtItsEndAndOldHandlesGoNone) {
  ASSERT_TRUE(Game.LoadScene("Good"));
  // A handle is kept because a plain pointer would dangle after the change; the handle turns
  // false, which is checked below.
  Handle<GameObject> old = Game.Find("Controller")->Self();
  Probe* probe = old->GetComponent<Probe>();
  base::Result<> status;
  probe->OnUpdate = [&](Probe&) {
    // Asked in the middle of a frame, LoadScene returns its result at once although the screen
    // changes later. The name check keeps the request from being repeated once the new screen is
    // in.
    if (Game.ActiveSceneName() == "Good") status = Game.LoadScene("Other");
    EXPECT_TRUE(old) << "the old screen lives until the end of the frame";
  };
  Game.Step(Frame);
  Game.Step(Frame);
  EXPECT_TRUE(status);
  EXPECT_FALSE(old);
  EXPECT_EQ(Game.ActiveSceneName(), "Other");
  EXPECT_NE(Game.Find("OtherRoot"), nullptr);
}

TEST_F(SceneFileTest, AScreenThatAsksForAnotherWhileItStartsGivesWayToItSafely) {
  // The request comes from inside the load of "Good", while its objects are still waking. The
  // label check matters because the hook also runs for the probe of "Other", which must not ask
  // again.
  Probe::AwakeHook = [this](Probe& probe) {
    if (probe.Label == "controller") {
      EXPECT_TRUE(Game.LoadScene("Other"));
    }
  };
  ASSERT_TRUE(Game.LoadScene("Good"));
  // By the time the outer call returns, the second screen is in place. The journal below shows
  // that the panel still wakes before the first screen is taken down, and that nothing gets a
  // Start, since no frame has passed.
  EXPECT_EQ(Game.ActiveSceneName(), "Other");
  EXPECT_NE(Game.Find("OtherRoot"), nullptr);
  EXPECT_EQ(Game.Find("Controller"), nullptr);
  EXPECT_EQ(SharedJournal().Take(),
            (std::vector<std::string>{"controller Awake", "controller OnEnable", "panel Awake", "panel OnEnable",
                                      "controller OnDisable", "controller OnDestroy", "panel OnDisable",
                                      "panel OnDestroy", "other Awake", "other OnEnable"}));
}

// Asks for a screen as its object goes away, as a screen's last words might.
class LoadsOnDestroy : public Component {
 public:
  // Points to a text owned by the test, since the component itself is gone by the time the result
  // is read.
  std::string* Result = nullptr;
  void OnDestroy() override { *Result = GetWorld().LoadScene("Other").Error().Message; }
};

TEST_F(SceneFileTest, AScreenAskedForWhileTheGameClosesIsRefused) {
  // If OnDestroy never ran, this text would remain, so the check can tell that from a refusal.
  std::string result = "not called";
  {
    // The end of the inner block destroys this World with its object still alive, and that is what
    // brings on OnDestroy while the game closes.
    World closing(Registry);
    closing.CreateObject("Last").AddComponent<LoadsOnDestroy>().Result = &result;
  }
  EXPECT_EQ(result, "Scenes/Other.json: not loaded, the game is closing");
}

TEST_F(SceneFileTest, AnObjectThatKeepsItselfAsItWakesLeavesTheObjectsAfterItToStart) {
  Probe::AwakeHook = [this](Probe& probe) {
    // Keeps the object during its own Awake, in the middle of waking the scene. The journal must
    // show that the objects after it are neither skipped nor woken twice.
    if (probe.Label == "keeper") Game.DontDestroyOnLoad(probe.Owner());
  };
  ASSERT_TRUE(Game.LoadScene("KeepsItsFirst"));
  // Start comes with the first frame, so without this step the journal would end at the OnEnable
  // lines.
  Game.Step(Frame);
  EXPECT_EQ(SharedJournal().Take(),
            (std::vector<std::string>{"keeper Awake", "keeper OnEnable", "after Awake", "after OnEnable", "last Awake",
                                      "last OnEnable", "keeper Start", "after Start", "last Start"}));
  ASSERT_TRUE(Game.LoadScene("Other"));
  EXPECT_NE(Game.Find("Keeper"), nullptr) << "kept across the screen change";
  EXPECT_EQ(Game.Find("After"), nullptr);
}

TEST_F(SceneFileTest, KeptObjectsSurviveScreenChangesUntilDestroyedByTag) {
  ASSERT_TRUE(Game.LoadScene("Kept"));
  GameObject* kept = Game.Find("InfoPanelCanvas");
  // The tag only lets the object be found again below; it is the call on the next line that keeps
  // it across screens.
  kept->SetTag("DontDestroyOnLoad");
  Game.DontDestroyOnLoad(*kept);
  Handle<GameObject> keptHandle = kept->Self();
  Handle<GameObject> plain = Game.Find("Plain")->Self();
  ASSERT_TRUE(Game.LoadScene("Other"));
  EXPECT_TRUE(keptHandle);
  EXPECT_FALSE(plain);
  EXPECT_EQ(Game.Find("InfoPanelCanvas"), keptHandle.Get());
  // Drops the lines from both loads, so that the comparison below covers just the one frame that
  // follows.
  SharedJournal().Take();
  // Destroy takes effect during the next frame: the journal shows that the kept object still gets
  // its Start there before OnDisable and OnDestroy. It is also why destroying objects while going
  // through the list is possible.
  for (GameObject* object : Game.FindAllWithTag("DontDestroyOnLoad")) object->Destroy();
  Game.Step(Frame);
  EXPECT_FALSE(keptHandle);
  EXPECT_EQ(SharedJournal().Take(),
            (std::vector<std::string>{"kept Start", "other Start", "kept OnDisable", "kept OnDestroy"}));
}

TEST_F(SceneFileTest, BackgroundLoadHoldsActivationUntilAllowed) {
  ASSERT_TRUE(Game.LoadScene("Other"));
  std::shared_ptr<SceneLoad> load = Game.LoadSceneAsync("Good");
  // Set before the first frame is stepped, since a load that may activate would replace the screen
  // as soon as it is ready.
  load->AllowSceneActivation = false;
  StepUntil([&] { return load->Progress() >= 0.9f; });
  // Progress stops at 0.9 while the screen is held back; the last tenth is the activation itself,
  // so waiting for 1 here would never end.
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  for (int frame = 0; frame < 5; ++frame) Game.Step(Frame);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(Game.ActiveSceneName(), "Other");
  EXPECT_EQ(Game.Find("Controller"), nullptr) << "a held screen is not part of the running game";
  load->AllowSceneActivation = true;
  // One frame is enough once activation is allowed, because the reading was finished before.
  Game.Step(Frame);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1);
  EXPECT_EQ(Game.ActiveSceneName(), "Good");
  EXPECT_NE(Game.Find("Controller"), nullptr);
}

TEST_F(SceneFileTest, BackgroundLoadOfABadFileFailsAndKeepsTheScreen) {
  ASSERT_TRUE(Game.LoadScene("Other"));
  std::shared_ptr<SceneLoad> load = Game.LoadSceneAsync("BadUnknownField");
  // A failed load counts as done too, so IsDone alone does not mean success; the error text and
  // the active screen tell the difference.
  StepUntil([&] { return load->IsDone(); });
  EXPECT_TRUE(load->IsDone());
  EXPECT_NE(load->Error().find("has no field 'Lable'"), std::string::npos) << load->Error();
  EXPECT_EQ(Game.ActiveSceneName(), "Other");
}

TEST_F(SceneFileTest, InstantiatesATemplateUnderAParentWithItsOwnReferences) {
  GameObject& parent = Game.CreateObject("Content");
  // Takes place 0 under the parent, so the index of 1 below shows that a new instance goes after
  // the children already there.
  Game.CreateObject("First", &parent);
  base::Result<GameObject*> made = Game.Instantiate("Prefabs/Test/Thing", &parent);
  ASSERT_TRUE(made) << made.Error().Message;
  GameObject* thing = made.Value();
  EXPECT_EQ(thing->Parent(), &parent);
  EXPECT_EQ(thing->SiblingIndex(), 1u);
  // The reference must lead to the "Text" inside this instance, which is why it is compared with a
  // search that starts at the instance.
  EXPECT_EQ(thing->GetComponent<Probe>()->Target.Get(), thing->Find("Text"));
  base::Result<GameObject*> second = Game.Instantiate("Prefabs/Test/Thing", &parent);
  ASSERT_TRUE(second);
  EXPECT_NE(second.Value(), thing) << "each instance is a new object";
  // No frame was stepped, so Awake and OnEnable run within Instantiate itself, and Start has not
  // come yet.
  EXPECT_EQ(SharedJournal().Take(), (std::vector<std::string>{"thing Awake", "thing OnEnable", "thing Awake",
                                                               "thing OnEnable"}));
}

TEST_F(SceneFileTest, TemplateErrors) {
  struct Case {
    const char* Path;
    const char* Error;
  } cases[] = {
      {"Prefabs/Test/TwoRoots", "Prefabs/Test/TwoRoots.json: a template holds exactly one top-level object"},
      {"Prefabs/Test/Missing", "Prefabs/Test/Missing.json: the file cannot be read"},
      {"Prefabs/../../secret", "Prefabs/../../secret.json: not a valid template path"},
      {"/etc/passwd", "/etc/passwd.json: not a valid template path"},
  };
  for (const Case& c : cases) {
    // No parent is given, so an instance made by mistake would stand at the top level, where the
    // last check of this test would find it.
    base::Result<GameObject*> made = Game.Instantiate(c.Path);
    ASSERT_FALSE(made) << c.Path;
    EXPECT_EQ(made.Error().Message.substr(0, std::string(c.Error).size()), c.Error);
  }
  // A refused template leaves nothing behind, not even the first root of the file that holds two.
  EXPECT_TRUE(Game.TopLevelObjects().empty());
}

}  // namespace
}  // namespace engine
