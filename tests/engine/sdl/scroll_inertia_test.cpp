#include "engine/sdl/scroll_inertia.h"

#include <gtest/gtest.h>

#include "engine/runner/app.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_list.h"

namespace engine::sdl {
namespace {

constexpr double FrameSeconds = 1.0 / 60;

// A 300-high view over 1000 pixels of content: offsets 0 to 700.
class ScrollInertiaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& canvas = TheApp.Game().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& view = TheApp.Game().CreateObject("View", &canvas);
    view.Rect.Size = {200, 300};
    List = &view.AddComponent<ScrollList>();
    GameObject& content = TheApp.Game().CreateObject("Content", &view);
    content.Rect.Size = {200, 1000};
    List->Content = content.Self();
    TheApp.Step(FrameSeconds);
  }

  // The finger moves the content up by pixelsPerFrame for frames frames, then lifts.
  void Fling(float pixelsPerFrame, int frames) {
    List->OnBeginDrag({});
    for (int i = 0; i < frames; ++i) {
      PointerEvent move;
      move.Delta = {0, -pixelsPerFrame};
      List->OnDrag(move);
      Frame();
    }
    List->OnEndDrag({});
  }

  void Frame() {
    TheApp.Step(FrameSeconds);
    Inertia.Update(TheApp.Game(), FrameSeconds);
  }

  // Runs frames until the list stops coasting (at most ten seconds); the frames it took.
  int CoastToRest() {
    int frames = 0;
    do {
      Frame();
      ++frames;
    } while (Inertia.IsCoasting() && frames < 600);
    return frames;
  }

  App TheApp;
  ScrollList* List = nullptr;
  ScrollInertia Inertia;
};

TEST_F(ScrollInertiaTest, AFlingCoastsOnAndSlowsToAStop) {
  Fling(4, 5);  // 240 px/s
  float released = List->Offset().Y;
  ASSERT_FLOAT_EQ(released, 20);
  int frames = CoastToRest();
  EXPECT_FALSE(Inertia.IsCoasting());
  EXPECT_LT(frames, 600) << "it stops";
  // 240 px/s slowing with a 0.35 s time constant goes about 240 * 0.35 = 84 px further.
  EXPECT_GT(List->Offset().Y, released + 60);
  EXPECT_LT(List->Offset().Y, released + 90);
}

TEST_F(ScrollInertiaTest, AFastFlingStopsAtTheEndOfTheContent) {
  Fling(60, 5);  // 3600 px/s would carry it far past the end
  CoastToRest();
  EXPECT_FALSE(Inertia.IsCoasting());
  EXPECT_FLOAT_EQ(List->Offset().Y, 700);
}

TEST_F(ScrollInertiaTest, AFingerHeldStillBeforeLiftingLeavesNoSpeed) {
  List->OnBeginDrag({});
  PointerEvent move;
  move.Delta = {0, -20};
  List->OnDrag(move);
  Frame();
  for (int i = 0; i < 30; ++i) Frame();  // held still for half a second
  List->OnEndDrag({});
  float released = List->Offset().Y;
  Frame();
  EXPECT_FALSE(Inertia.IsCoasting());
  EXPECT_FLOAT_EQ(List->Offset().Y, released);
}

TEST_F(ScrollInertiaTest, ATouchOrAMoveByTheGameStopsTheCoasting) {
  Fling(10, 5);
  Frame();
  ASSERT_TRUE(Inertia.IsCoasting());
  List->OnBeginDrag({});  // caught by a finger
  Frame();
  EXPECT_FALSE(Inertia.IsCoasting());
  List->OnEndDrag({});

  Fling(10, 5);
  Frame();
  ASSERT_TRUE(Inertia.IsCoasting());
  List->SetOffset({0, 0});  // the screen scrolls back to the top itself
  Frame();
  EXPECT_FALSE(Inertia.IsCoasting());
  EXPECT_FLOAT_EQ(List->Offset().Y, 0);
}

}  // namespace
}  // namespace engine::sdl
