/*
 * Drives buttons, dropdowns, toggles and sliders both by direct calls and by taps and drags, and
 * checks their state together with the notifications they raise. Listeners append to a local list
 * that is compared whole, so an extra notification fails a test just as a missing one does. Silent
 * setters must change the value and what is shown without adding to that list. The last test needs
 * no interface: it reads a picture path from JSON against the resource root.
 */
#include <gtest/gtest.h>

#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "interface_fixture.h"

namespace engine {
namespace {

class WidgetsTest : public ::testing::Test, public testing::InterfaceFixture {};

TEST_F(WidgetsTest, RemoveAllListenersKeepsTheCallsOfTheLayout) {
  Button& button = Element("Button", 0, 0, 100, 100).AddComponent<Button>();
  std::vector<std::string> calls;
  // Bindings run before the OnClick listeners and are kept apart from them, so RemoveAllListeners
  // drops "code" but leaves "layout" for the second click.
  button.Bindings.push_back({"layout", [&] { calls.push_back("layout"); }});
  button.OnClick.AddListener([&] { calls.push_back("code"); });
  button.Click();
  button.OnClick.RemoveAllListeners();
  button.OnClick.AddListener([&] { calls.push_back("new"); });
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"layout", "code", "layout", "new"}));
}

TEST_F(WidgetsTest, AClickThatReplacesTheScreenStillReachesTheCodeListeners) {
  Resources::SetRoot(TIERLANDS_ASSETS_DIR);
  Button& button = Element("Button", 0, 0, 100, 100).AddComponent<Button>();
  int heard = 0;
  // Loading the scene destroys the button while its own Click is still running, and the OnClick
  // listeners must be called after that. A failing ASSERT here leaves only this lambda, not the
  // test.
  button.Bindings.push_back({"reload", [&] { ASSERT_TRUE(Game.Game().LoadScene("Sample")); }});
  button.OnClick.AddListener([&] { ++heard; });
  button.Click();  // the button is gone with its screen now
  EXPECT_EQ(heard, 1);
  // Looked up by path, because the button reference no longer refers to a living object.
  EXPECT_FALSE(Game.Game().Find("Canvas/Button"));
}

TEST_F(WidgetsTest, DropdownValueChangesAndTheListPicksAnOption) {
  GameObject& object = Element("Dropdown", 100, 100, 300, 88);
  GameObject& label = Element("Label", 100, 100, 300, 88, &object);
  label.AddComponent<Text>();
  Dropdown& dropdown = object.AddComponent<Dropdown>();
  dropdown.Caption = HandleOf(*label.GetComponent<Text>());
  std::vector<int> changes;
  dropdown.OnValueChanged.AddListener([&](int value) { changes.push_back(value); });
  dropdown.SetOptions({"All", "Weapons", "Tools"});

  dropdown.SetValueWithoutNotify(2);
  EXPECT_EQ(label.GetComponent<Text>()->Content(), "Tools");
  // Already the value, so nothing is raised. Of the three SetValue calls only -3, held to 0, makes
  // a change, which is why the list is just {0}.
  dropdown.SetValue(2);
  dropdown.SetValue(9);  // past the end: the last one, already chosen
  dropdown.SetValue(-3);
  EXPECT_EQ(changes, std::vector<int>{0});

  Tap({200, 140});
  ASSERT_TRUE(dropdown.IsExpanded());
  // The list starts at the field's lower edge, 100 + 88 = 188, with rows as high as the field, so
  // option 1 begins at 276.
  ScreenRect second = dropdown.OptionRect(1);
  EXPECT_EQ(second, (ScreenRect{100, 188 + 88, 300, 88}));
  Tap(second.Center());
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_EQ(label.GetComponent<Text>()->Content(), "Weapons");

  Tap({200, 140});
  Tap({600, 1000});  // elsewhere: only closes
  EXPECT_FALSE(dropdown.IsExpanded());
  // Only the picked option added an entry; opening the list and closing it from elsewhere raise
  // nothing.
  EXPECT_EQ(changes, (std::vector<int>{0, 1}));

  dropdown.Interactable = false;
  Tap({200, 140});
  EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(WidgetsTest, ADropdownNearTheBottomOpensUpwards) {
  Dropdown& dropdown = Element("Dropdown", 0, 1180, 300, 88).AddComponent<Dropdown>();
  dropdown.SetOptions({"A", "B"});
  // The field ends at 1268, leaving 12 below it on a screen of 1280. Two rows need 176, so the
  // list ends at the field's top and option 0 begins at 1004. The rectangle can be asked for while
  // the list is closed.
  EXPECT_EQ(dropdown.OptionRect(0), (ScreenRect{0, 1180 - 176, 300, 88}));
}

TEST_F(WidgetsTest, ALongListThatFitsOnNeitherSideEndsOnTheScreen) {
  Dropdown& dropdown = Element("Dropdown", 0, 248, 300, 88).AddComponent<Dropdown>();
  dropdown.SetOptions(std::vector<std::string>(13, "Kind"));  // 13 x 88 = 1144: no room below, none above
  // The field spans 248 to 336, leaving 944 below and 248 above for a list of 1144. The list is
  // therefore placed against the lower margin, over the field itself.
  const float bottom = 1280 - Dropdown::ListMargin;
  EXPECT_EQ(dropdown.OptionRect(12), (ScreenRect{0, bottom - 88, 300, 88})) << "the last option on the screen";
  EXPECT_EQ(dropdown.OptionRect(0), (ScreenRect{0, bottom - 1144, 300, 88}));
}

TEST_F(WidgetsTest, AListTallerThanTheScreenStaysOnItAndScrolls) {
  Dropdown& dropdown = Element("Dropdown", 0, 248, 300, 88).AddComponent<Dropdown>();
  std::vector<std::string> options;
  for (int i = 0; i < 16; ++i) options.push_back("Kind " + std::to_string(i));  // 16 x 88 = 1408
  dropdown.SetOptions(options);
  std::vector<int> changes;
  dropdown.OnValueChanged.AddListener([&](int value) { changes.push_back(value); });
  Tap({150, 292});
  ASSERT_TRUE(dropdown.IsExpanded());
  const ScreenRect list = dropdown.ListRect();
  EXPECT_EQ(list, (ScreenRect{0, Dropdown::ListMargin, 300, 1280 - 2 * Dropdown::ListMargin})) << "within the screen";
  EXPECT_EQ(dropdown.OptionRect(0).Y, list.Y);

  Drag({150, 1000}, {150, 400});  // up by 600: as far as the list goes, 1408 - 1248 = 160
  EXPECT_TRUE(dropdown.IsExpanded()) << "a drag along the list chooses nothing";
  // Scrolling stops at the height that does not fit, whatever further distance the finger covers.
  EXPECT_EQ(dropdown.Scroll(), 1408 - list.Height);
  // Rectangles follow the scroll: 15 rows down from the list's top, less 160, puts the last row's
  // lower edge exactly at the list's.
  const ScreenRect last = dropdown.OptionRect(15);
  EXPECT_EQ(last.Y + last.Height, list.Y + list.Height) << "the last option shows at the list's end";
  Tap(last.Center());
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(changes, std::vector<int>{15});

  Tap({150, 292});
  // Read straight after opening, with no drag: the list has scrolled by itself to show option 15.
  EXPECT_EQ(dropdown.OptionRect(15).Y + 88, list.Y + list.Height) << "it opens with the chosen option showing";
  Tap({600, 1000});  // beside the list: only closes
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(changes, std::vector<int>{15});
}

TEST_F(WidgetsTest, ToggleFlipsOnTapAndSetsWithoutNotify) {
  GameObject& object = Element("Toggle", 0, 0, 88, 88);
  GameObject& mark = Element("Mark", 10, 10, 60, 60, &object);
  Toggle& toggle = object.AddComponent<Toggle>();
  toggle.Checkmark = mark.Self();
  std::vector<bool> changes;
  toggle.OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  // Starts the toggle on without an entry in changes, so the tap that follows has to turn it off.
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(mark.ActiveSelf());
  // Lands on the checkmark, which covers 10 to 70 and has no handler, so the tap must reach the
  // toggle around it.
  Tap({44, 44});
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(mark.ActiveSelf());
  toggle.Interactable = false;
  Tap({5, 5});
  // One entry, from the first tap: neither the silent set nor the tap on the toggle that is not
  // interactable raised a change.
  EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(WidgetsTest, SliderFollowsTheFingerWithinItsRange) {
  GameObject& object = Element("Slider", 100, 0, 400, 40);
  GameObject& fill = Element("Fill", 100, 0, 400, 40, &object);
  GameObject& knob = Element("Knob", 0, 0, 40, 40, &object);
  Slider& slider = object.AddComponent<Slider>();
  slider.MinValue = 0;
  slider.MaxValue = 10;
  slider.WholeNumbers = true;
  slider.Fill = fill.Self();
  slider.Knob = knob.Self();
  std::vector<float> changes;
  slider.OnValueChanged.AddListener([&](float value) { changes.push_back(value); });
  struct Case {
    float X;
    float Value;
  } cases[] = {{300, 5}, {100, 0}, {490, 10}, {150, 1}, {170, 2}};
  // The track runs from 100 to 500 for values 0 to 10, so one unit is 40 wide, and whole numbers
  // round to the nearest: 490 gives 9.75 and becomes 10, 150 gives 1.25 and becomes 1, 170 gives
  // 1.75 and becomes 2.
  for (const Case& c : cases) {
    Tap({c.X, 20});
    EXPECT_FLOAT_EQ(slider.Value(), c.Value) << c.X;
  }
  // Each tap changes the value, and each adds one entry although it has both a touch and a lift.
  EXPECT_EQ(changes, (std::vector<float>{5, 0, 10, 1, 2}));
  Drag({150, 20}, {900, 20});
  EXPECT_FLOAT_EQ(slider.Value(), 10) << "dragging past the end holds at the maximum";
  EXPECT_FLOAT_EQ(changes.back(), 10);
  // The fill's right anchor is the value as a fraction of the range, 1 at the maximum; the knob
  // has both its anchors there, so it moves without stretching.
  EXPECT_FLOAT_EQ(fill.Rect.AnchorMax.X, 1);
  EXPECT_FLOAT_EQ(knob.Rect.AnchorMin.X, 1) << "the knob sits at the value";
  EXPECT_FLOAT_EQ(knob.Rect.AnchorMax.X, 1);
  // Remembers the count because the drag added entries along its way; the silent set must add
  // none, though it holds -4 to 0 and moves fill and knob.
  size_t raised = changes.size();
  slider.SetValueWithoutNotify(-4);
  EXPECT_FLOAT_EQ(slider.Value(), 0);
  EXPECT_FLOAT_EQ(fill.Rect.AnchorMax.X, 0);
  EXPECT_FLOAT_EQ(knob.Rect.AnchorMin.X, 0);
  EXPECT_EQ(changes.size(), raised);
}

TEST(PictureField, ReadsAPathAsThePictureOrNone) {
  // The root is shared by the whole process, so it is put back at the end. The checks are EXPECTs,
  // which carry on after a failure; an ASSERT would return before the root is restored.
  std::filesystem::path previousRoot = Resources::Root();
  Resources::SetRoot(std::string(TIERLANDS_TEST_FIXTURES) + "/engine");
  ComponentRegistry registry;
  LoadContext context(registry);
  struct Case {
    const char* Json;
    bool Found;
  } cases[] = {{"\"Sprites/Dot\"", true}, {"\"Sprites/NoSuchPicture\"", false}, {"null", false}};
  for (const Case& c : cases) {
    rapidjson::Document json;
    json.Parse(c.Json);
    // Begins with a picture in place, so a missing file or null must clear the field and not
    // merely leave it alone.
    std::optional<Sprite> sprite = Sprite{"stale", {}};
    FieldReader<std::optional<Sprite>>::Read(json, context, sprite);
    EXPECT_EQ(sprite.has_value(), c.Found) << c.Json;
    if (sprite) {
      EXPECT_EQ(sprite->Path, "Sprites/Dot");
    }
  }
  rapidjson::Document number;
  number.Parse("3");
  std::optional<Sprite> sprite;
  // A value of the wrong type is an error, unlike a path with no picture, which reads as none.
  EXPECT_THROW(FieldReader<std::optional<Sprite>>::Read(number, context, sprite), FieldError);
  Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace engine
