// The desktop's keyboard and mouse habits through the interface: Enter and Escape press the topmost
// reachable default and cancel buttons, the wheel scrolls the list under the pointer, and the secondary
// action comes from a right-click or a finger held still, after which the lift is no tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_list.h"
#include "interface_fixture.h"

namespace engine {
namespace {

// Writes the events it receives, in order, into a journal that the test owns. Journal must be set
// before the first event, since each handler writes through it.
class SecondaryRecorder : public Component, public PointerHandler, public SecondaryClickHandler {
 public:
  std::vector<std::string>* Journal = nullptr;
  void OnSecondaryClick(const PointerEvent&) override { Journal->push_back("secondary"); }
  void OnPointerUp(const PointerEvent& event) override {
    // The flag goes into the text, so comparing journals tells a lift that ends a long press from
    // an ordinary one.
    Journal->push_back(event.EndsLongPress ? "up after long press" : "up");
  }
  void OnPointerClick(const PointerEvent&) override { Journal->push_back("click"); }
};

class DesktopInputTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  // Hold times are measured on the fixture's own clock, which a test moves by hand. Clock is a
  // member, so TearDown uninstalls it before the fixture is destroyed and the pointer would
  // dangle.
  void SetUp() override { InstallClock(&Clock); }
  void TearDown() override { InstallClock(nullptr); }

  // The listener keeps a reference to clicks, so the counter must outlive every click on the
  // button.
  Button& CountingButton(GameObject& object, int& clicks, bool isDefault, bool isCancel) {
    Button& button = object.AddComponent<Button>();
    button.IsDefault = isDefault;
    button.IsCancel = isCancel;
    button.OnClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
  void Press(Key key) {
    Game.Touches().KeyDown(key);
    Frames(1);
  }
  // Advances the clock before the frame, so that frame already sees the new time. Step(0) delivers
  // waiting touches without advancing the clock.
  void Step(double seconds) {
    Clock.Advance(seconds);
    Frames(1);
  }

  VirtualClock Clock;
};

TEST_F(DesktopInputTest, EnterAndEscapePressTheTopmostButtonsATapWouldReach) {
  int worldOk = 0, worldClose = 0, panelOk = 0, panelClose = 0, hiddenOk = 0;
  CountingButton(Element("WorldButton", 0, 1000, 200, 100), worldOk, true, false);
  Button& worldCancel = CountingButton(Element("WorldClose", 600, 1000, 100, 100), worldClose, false, true);
  GameObject& panelCanvas = NewCanvas("Panel", 5);
  // Canvas order 5 puts this full-screen image above the root canvas of order 0, so neither world
  // button can be reached while the panel shows.
  Element("Veil", 0, 0, 720, 1280, &panelCanvas);
  Button& ok = CountingButton(Element("Ok", 200, 600, 300, 100, &panelCanvas), panelOk, true, false);
  Button& panelCancel = CountingButton(Element("Close", 600, 200, 100, 100, &panelCanvas), panelClose, false, true);
  EXPECT_EQ(Game.Interface().CancelButton(), &panelCancel) << "the button Escape presses, as the marker shows it";
  GameObject& hidden = Element("HiddenOk", 200, 800, 300, 100, &panelCanvas);
  CountingButton(hidden, hiddenOk, true, false);
  // This default button was added to the panel after Ok; being inactive, it must be passed over so
  // that Enter still finds Ok.
  hidden.SetActive(false);

  Press(Key::Enter);
  Press(Key::Escape);
  EXPECT_EQ(panelOk, 1);
  EXPECT_EQ(panelClose, 1);
  EXPECT_EQ(worldOk + worldClose + hiddenOk, 0) << "the veil covers the world's buttons";

  ok.Interactable = false;
  Press(Key::Enter);
  EXPECT_EQ(panelOk, 1) << "a default button that cannot be pressed is not";

  panelCanvas.GetComponent<Canvas>()->SetEnabled(false);  // the panel closed
  EXPECT_EQ(Game.Interface().CancelButton(), &worldCancel);
  Press(Key::Enter);
  Press(Key::Escape);
  // Exactly 1 also shows that the Enter sent while Ok was not interactable did not fall through
  // the veil to the world's default button.
  EXPECT_EQ(worldOk, 1);
  EXPECT_EQ(worldClose, 1);
  Press(Key::Up);
  EXPECT_EQ(worldOk + worldClose, 2) << "directions press nothing";
}

TEST_F(DesktopInputTest, KeysThatPressNothingAreLeftToTheScreenAndAButtonIsPressedOnlyWhereATapWouldReachIt) {
  int menuClicks = 0, closes = 0;
  Button& menu = CountingButton(Element("Menu", 0, 1180, 100, 100), menuClicks, false, false);
  GameObject& panelCanvas = NewCanvas("Panel", 5);
  Element("Veil", 0, 0, 720, 1280, &panelCanvas);  // a notice without a close button
  // Runs the frame that handles the key, then returns what that same frame left over.
  const auto leftAfter = [&](Key key) {
    Press(key);
    return Game.Interface().KeysNotTaken();
  };
  EXPECT_EQ(leftAfter(Key::Escape), std::vector<Key>{Key::Escape}) << "nothing to close";
  EXPECT_EQ(leftAfter(Key::Enter), std::vector<Key>{Key::Enter}) << "no default button";
  EXPECT_EQ(leftAfter(Key::Left), std::vector<Key>{Key::Left});
  EXPECT_FALSE(Game.Interface().PressIfReachable(menu)) << "the veil covers it";

  GameObject& close = Element("Close", 600, 200, 100, 100, &panelCanvas);
  CountingButton(close, closes, false, true);
  EXPECT_TRUE(leftAfter(Key::Escape).empty()) << "the panel's close button took it";
  EXPECT_EQ(closes, 1);

  panelCanvas.GetComponent<Canvas>()->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(Game.Interface().KeysNotTaken().empty()) << "only this frame's keys are left";
  EXPECT_TRUE(Game.Interface().PressIfReachable(menu));
  // The count is 1 and not 2, so the refused call under the veil did not click either.
  EXPECT_EQ(menuClicks, 1);
  menu.Interactable = false;
  // Nothing covers the button now; not being interactable is enough for a refusal.
  EXPECT_FALSE(Game.Interface().PressIfReachable(menu));
  EXPECT_EQ(menuClicks, 1);
}

TEST_F(DesktopInputTest, EscapeClosesAnOpenDropdownFirst) {
  int closes = 0;
  // This cancel button is uncovered, so Escape would press it if the open list did not come first.
  CountingButton(Element("Close", 600, 0, 100, 100), closes, false, true);
  GameObject& object = Element("Dropdown", 0, 200, 300, 80);
  Dropdown& dropdown = object.AddComponent<Dropdown>();
  dropdown.SetOptions({"One", "Two"});
  dropdown.Show();
  ASSERT_TRUE(dropdown.IsExpanded());
  Press(Key::Escape);
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(Game.Interface().KeysNotTaken().empty()) << "closing the list took the key";
}

TEST_F(DesktopInputTest, TheWheelScrollsTheListUnderThePointerWithinItsEdges) {
  GameObject& view = Element("View", 0, 0, 400, 400);
  ScrollList& scroll = view.AddComponent<ScrollList>();
  GameObject& content = Game.Game().CreateObject("Content", &view);
  // Content 1000 high in a view 400 high leaves offsets from 0 to 600, the limits that the last
  // two cases run into.
  content.Rect = {{0, 0}, {1, 0}, {0.5f, 0}, {0, 1000}};
  scroll.Content = content.Self();
  Element("Item", 0, 0, 400, 100, &content);
  Frames(1);

  struct Case {
    Vector2 Pointer;
    float Lines;
    float Offset;
  } cases[] = {
      {{200, 200}, -2, 2 * EventSystem::WheelLinePixels},   // toward the end
      {{200, 200}, 1, EventSystem::WheelLinePixels},        // back toward the top
      {{600, 200}, -3, EventSystem::WheelLinePixels},       // not over the list
      {{200, 50}, -100, 600},                               // no farther than the content's end
      {{200, 50}, 100, 0},
  };
  // The cases build on one another, each starting from the offset the last one left: two lines,
  // one line, still one line, 600, then 0. Reordering them changes the expected values.
  for (const Case& c : cases) {
    Game.Touches().MouseMove(c.Pointer);
    // The wheel call carries no position, so the mouse has to be moved first.
    Game.Touches().Wheel(c.Lines);
    Frames(1);
    EXPECT_FLOAT_EQ(scroll.Offset().Y, c.Offset) << c.Pointer.X << " " << c.Lines;
  }
}

TEST_F(DesktopInputTest, ARightClickGivesTheSecondaryActionAndNoTap) {
  std::vector<std::string> journal;
  GameObject& slot = Element("Slot", 100, 100, 100, 100);
  slot.AddComponent<SecondaryRecorder>().Journal = &journal;
  Element("Icon", 120, 120, 60, 60, &slot);  // a child's picture still reaches its slot
  // Both clicks wait for the same frame. The first lands on Icon, which has no handler, and goes
  // to the slot around it; the second is outside the slot's 100 to 200 and must add nothing.
  Game.Touches().SecondaryClick({150, 150});
  Game.Touches().SecondaryClick({500, 500});  // nothing there
  Frames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"secondary"});
}

TEST_F(DesktopInputTest, AFingerHeldStillAsksForTheSecondaryActionOnceAndItsLiftIsNoTap) {
  std::vector<std::string> journal;
  GameObject& slot = Element("Slot", 100, 100, 100, 100);
  slot.AddComponent<SecondaryRecorder>().Journal = &journal;

  Game.Touches().FingerDown(0, {150, 150});
  // Delivers the finger's touch before any time passes, so the hold counts from here.
  Step(0);
  Step(EventSystem::LongPressSeconds - 0.1);
  EXPECT_TRUE(journal.empty()) << "not yet";
  // Completes LongPressSeconds exactly, which raises the action; the further second after it shows
  // that holding on does not repeat it.
  Step(0.1);
  Step(1);
  Game.Touches().FingerUp(0, {150, 150});
  Step(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"secondary", "up after long press"}));

  journal.clear();
  // The same finger id is used again, so this also checks that the mark of the finished long press
  // does not carry over to the next touch.
  Game.Touches().FingerDown(0, {150, 150});
  Step(0);
  Step(0.2);
  Game.Touches().FingerUp(0, {150, 150});
  Step(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"up", "click"})) << "a short tap stays a tap";
}

TEST_F(DesktopInputTest, AHeldFingerThatDragsIsNoLongPress) {
  std::vector<std::string> journal;
  GameObject& view = Element("View", 0, 0, 400, 400);
  ScrollList& scroll = view.AddComponent<ScrollList>();
  GameObject& content = Game.Game().CreateObject("Content", &view);
  content.Rect = {{0, 0}, {1, 0}, {0.5f, 0}, {0, 1000}};
  scroll.Content = content.Self();
  Element("Slot", 0, 0, 400, 100, &content).AddComponent<SecondaryRecorder>().Journal = &journal;
  Game.Touches().FingerDown(0, {200, 50});
  Step(0);
  // Moves 40 up, enough for the list to take the drag. The slot follows to -40 to 60, so the
  // finger at 10 is still over it: the missing click comes from the drag, not from lifting
  // elsewhere.
  Game.Touches().FingerMove(0, {200, 10});
  Step(0.1);
  Step(1);
  Game.Touches().FingerUp(0, {200, 10});
  Step(0);
  // A plain "up" has EndsLongPress unset, and no "secondary" came although the finger then rested
  // for a second.
  EXPECT_EQ(journal, std::vector<std::string>{"up"});
}

}  // namespace
}  // namespace engine
