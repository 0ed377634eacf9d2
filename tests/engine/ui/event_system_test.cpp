/*
 * Checks how a screen point is turned into the elements under it, and how finger events become
 * presses, clicks and drags. The first tests ask the interface directly, with no frame in between;
 * the later ones queue finger events and run a frame after each, so that down, move and lift are
 * handled one at a time. What handlers receive is kept in counters or journals local to the test,
 * which the listeners and recorders reach by reference or pointer. Elements made later in a canvas
 * lie above earlier ones, and many of the layouts rely on that creation order.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "interface_fixture.h"

namespace engine {
namespace {

class EventSystemTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  // Several buttons may share one counter when only the total matters. It is held by reference and
  // must outlive their clicks.
  Button& MakeButton(GameObject& object, int& clicks) {
    Button& button = object.AddComponent<Button>();
    button.OnClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
};

TEST_F(EventSystemTest, RaycastFindsTheTopmostElementAndIgnoresWhatCannotBeHit) {
  GameObject& back = Element("Back", 0, 0, 720, 1280);
  GameObject& panel = Element("Panel", 100, 100, 200, 200);
  GameObject& label = Element("Label", 100, 100, 200, 50);
  // Label covers (110, 110), yet the first case does not list it: an image that is no raycast
  // target is left out.
  label.GetComponent<Image>()->RaycastTarget = false;
  GameObject& hidden = Element("Hidden", 100, 100, 200, 200);
  hidden.SetActive(false);
  GameObject& overlay = NewCanvas("Overlay", 5);
  GameObject& closedCanvas = NewCanvas("Closed", 9);
  closedCanvas.GetComponent<Canvas>()->SetEnabled(false);
  GameObject& popup = Element("Popup", 150, 150, 20, 20, &overlay);
  // Covers the whole screen on the canvas with the highest order, so if a disabled canvas still
  // took hits, this element would head the list for each point on the screen.
  Element("Blocked", 0, 0, 720, 1280, &closedCanvas);

  struct Case {
    Vector2 Point;
    std::vector<GameObject*> Hits;
  } cases[] = {
      {{110, 110}, {&panel, &back}},
      {{155, 155}, {&popup, &panel, &back}},
      {{500, 500}, {&back}},
      {{-5, 500}, {}},
  };
  // Hits are listed topmost first. At (155, 155) that is Popup (150 to 170, on the canvas of order
  // 5), then Panel (100 to 300), then Back.
  for (const Case& c : cases) EXPECT_EQ(Game.Interface().RaycastAll(c.Point), c.Hits) << c.Point.X;
  EXPECT_TRUE(Game.Interface().IsPointerOverInterface({500, 500}));
  back.SetActive(false);
  EXPECT_FALSE(Game.Interface().IsPointerOverInterface({500, 500}));
}

TEST_F(EventSystemTest, PressTargetsOfManyPointsAreThoseOfEachPointAlone) {
  int clicks = 0;
  Element("Back", 0, 0, 720, 1280);
  GameObject& button = Element("Button", 100, 100, 200, 100);
  MakeButton(button, clicks);
  Element("Icon", 110, 110, 40, 40, &button);  // an image on the button takes its press
  GameObject& overlay = NewCanvas("Overlay", 5);
  Element("Card", 250, 100, 200, 200, &overlay);  // covers the button's right part, and handles nothing
  MakeButton(Element("Close", 400, 100, 50, 50, &overlay), clicks);
  const std::vector<Vector2> points = {{120, 120}, {200, 150}, {280, 150}, {420, 120}, {600, 600}, {-5, 5}};
  std::vector<GameObject*> alone;
  // Asking for each point by itself gives the reference that the combined call must match, entry
  // by entry and in the order of the points, including null where nothing handles a press.
  for (Vector2 point : points) alone.push_back(Game.Interface().PressTargetAt(point));
  EXPECT_EQ(Game.Interface().PressTargetsAt(points), alone);
  EXPECT_EQ(alone[0], &button) << "through the icon";
  // x 280 lies on both the button (100 to 300) and the card (250 to 450). The search climbs from
  // the topmost element to its parents and does not go on to what lies beneath.
  EXPECT_EQ(alone[2], nullptr) << "the card over the button takes the press and handles nothing";
}

TEST_F(EventSystemTest, HigherSortOrderLiesOnTopWhateverTheObjectOrder) {
  GameObject& high = NewCanvas("High", 3);
  GameObject& low = NewCanvas("Low", 1);
  GameObject& top = Element("Top", 0, 0, 100, 100, &high);
  // Made last, so by creation order alone it would be on top; sort order 3 against 1 has to
  // outweigh that.
  Element("Under", 0, 0, 100, 100, &low);
  EXPECT_EQ(Game.Interface().RaycastAll({50, 50}).front(), &top);
}

TEST_F(EventSystemTest, ATapClicksAVisibleInteractableUncoveredButton) {
  struct Case {
    const char* Situation;
    std::function<void(GameObject& button, GameObject& cover)> Arrange;
    int Clicks;
  } cases[] = {
      {"plain", [](GameObject&, GameObject&) {}, 1},
      {"not interactable", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->Interactable = false; }, 0},
      {"hidden", [](GameObject& b, GameObject&) { b.SetActive(false); }, 0},
      {"covered", [](GameObject&, GameObject& c) { c.SetActive(true); }, 0},
      {"covered by a text only", [](GameObject&, GameObject& c) {
         c.SetActive(true);
         // The cover is shown but is no raycast target, so the tap passes through it and clicks.
         c.GetComponent<Image>()->RaycastTarget = false;
       }, 1},
      {"button disabled", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->SetEnabled(false); }, 0},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    GameObject& button = Element("Button", 100, 100, 200, 100);
    MakeButton(button, clicks);
    GameObject& label = Element("Label", 120, 120, 50, 50, &button);  // a child element still reaches its button
    (void)label;
    // Made after the button and covering the whole screen, so once shown it lies on top. It starts
    // hidden, and each case decides whether to show it.
    GameObject& cover = Element("Cover", 0, 0, 720, 1280);
    cover.SetActive(false);
    c.Arrange(button, cover);
    // (130, 130) lies on Label, which has no handler of its own, so the click has to climb to the
    // button.
    Tap({130, 130});
    EXPECT_EQ(clicks, c.Clicks) << c.Situation;
    // Every case builds its objects anew at the same place. A cover left over would block the next
    // tap, and the old button's listener refers to a counter that ends with this pass of the loop.
    button.Destroy();
    cover.Destroy();
    Frames(1);
  }
}

TEST_F(EventSystemTest, ALiftAwayFromThePressedButtonIsNoClick) {
  int clicks = 0;
  MakeButton(Element("Button", 0, 0, 100, 100), clicks);
  Game.Touches().FingerDown(0, {50, 50});
  Frames(1);
  // The move gets its own frame, so the finger has already left the 100 x 100 button before the
  // lift is handled.
  Game.Touches().FingerMove(0, {300, 300});
  Frames(1);
  Game.Touches().FingerUp(0, {300, 300});
  Frames(1);
  EXPECT_EQ(clicks, 0);
}

// Record the pointer events of an item and the drag events of its list.
class PointerRecorder : public Component, public PointerHandler {
 public:
  std::vector<std::string>* Journal = nullptr;
  void OnPointerDown(const PointerEvent&) override { Journal->push_back("down"); }
  // Puts EndsDrag into the text, so the journal shows whether a lift ended a drag.
  void OnPointerUp(const PointerEvent& e) override { Journal->push_back(e.EndsDrag ? "up after drag" : "up"); }
  void OnPointerClick(const PointerEvent&) override { Journal->push_back("click"); }
};

class DragRecorder : public Component, public DragHandler {
 public:
  std::vector<std::string>* Journal = nullptr;
  void OnBeginDrag(const PointerEvent&) override { Journal->push_back("begin drag"); }
  void OnEndDrag(const PointerEvent&) override { Journal->push_back("end drag"); }
};

TEST_F(EventSystemTest, ADragInAScrollListScrollsItAndItsLiftIsMarked) {
  GameObject& view = Element("View", 0, 0, 400, 400);
  ScrollList& scroll = view.AddComponent<ScrollList>();
  GameObject& content = Game.Game().CreateObject("Content", &view);
  content.Rect = {{0, 0}, {1, 0}, {0.5f, 0}, {0, 1000}};
  scroll.Content = content.Self();
  std::vector<std::string> onList, onItem;
  // Sits on the same object as the ScrollList, so both handlers must receive the drag.
  view.AddComponent<DragRecorder>().Journal = &onList;
  GameObject& item = Element("Item", 0, 0, 400, 100, &content);
  item.AddComponent<PointerRecorder>().Journal = &onItem;
  int dragEvents = 0;
  scroll.DragStarted.AddListener([&] { ++dragEvents; });
  scroll.DragEnded.AddListener([&] { ++dragEvents; });

  // The finger goes up by 300 and leaves the view at the top, yet the list follows the full
  // distance: offset 300, with the content's top at -300.
  Drag({200, 50}, {200, -250});
  EXPECT_EQ(onItem, (std::vector<std::string>{"down", "up after drag"})) << "the item gets no click";
  EXPECT_EQ(onList, (std::vector<std::string>{"begin drag", "end drag"}));
  EXPECT_EQ(dragEvents, 2);
  EXPECT_FLOAT_EQ(scroll.Offset().Y, 300);
  Frames(1);
  EXPECT_FLOAT_EQ(RectGeometry::Bounds(content).Y, -300);

  // 300 plus 2100 would be 2400; the offset stops at 600, the content's 1000 less the view's 400.
  Drag({200, 100}, {200, -2000});
  EXPECT_FLOAT_EQ(scroll.Offset().Y, 600) << "no farther than the content's end";
  onItem.clear();
  Tap({200, 350});
  EXPECT_EQ(onItem, std::vector<std::string>{}) << "the item was scrolled out of view; clipping hides it";
  Drag({200, 300}, {200, 1300});
  EXPECT_FLOAT_EQ(scroll.Offset().Y, 0);
  // The item is back at 0 to 100, and its lift is a plain "up": the mark of the earlier drags is
  // gone.
  Tap({200, 50});
  EXPECT_EQ(onItem, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, ASmallWobbleIsStillATap) {
  int clicks = 0;
  GameObject& view = Element("View", 0, 0, 400, 400);
  view.AddComponent<ScrollList>();
  MakeButton(Element("Button", 0, 0, 100, 100, &view), clicks);
  // Moves about 7.8 in all, too little to start a drag, so the list around the button does not
  // take the click away.
  Drag({50, 50}, {56, 55}, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HandlersMayDestroyTheirOwnObjectOnClick) {
  GameObject& button = Element("Button", 0, 0, 100, 100);
  // Taken before the tap because the button reference is unusable once the object is destroyed;
  // the handle turns false instead and can still be asked.
  Handle<GameObject> handle = button.Self();
  button.AddComponent<Button>().OnClick.AddListener([&] { handle->Destroy(); });
  Tap({50, 50});
  EXPECT_FALSE(handle);
  // Nothing is left at this point; the tap checks that no reference to the destroyed button is
  // still followed.
  Tap({50, 50});
}

}  // namespace
}  // namespace engine
