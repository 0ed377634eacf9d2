/*
 * These tests feed finger and mouse events to an Input and check which touches a frame then shows.
 * A test sends its events first and then steps on with Frame or BeginFrame, so a Frame call whose
 * result is dropped still moves the state on by one frame. The number of steps between events and
 * checks is therefore part of what is tested.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Seen {
  int FingerId;
  TouchPhase Phase;
  Vector2 Position;
  bool operator==(const Seen&) const = default;
};

// DeltaPosition is left out of the copy, so a test that needs it calls BeginFrame itself and reads
// the touch directly.
std::vector<Seen> Frame(Input& input) {
  input.BeginFrame();
  std::vector<Seen> seen;
  for (const Touch& touch : input.Touches()) seen.push_back({touch.FingerId, touch.Phase, touch.Position});
  return seen;
}

TEST(Input, EachPhaseOfAFingerIsSeenByOneFrame) {
  Input input;
  input.FingerDown(0, {10, 10});
  input.FingerUp(0, {10, 10});  // down and up between two frames
  EXPECT_EQ(Frame(input), (std::vector<Seen>{{0, TouchPhase::Began, {10, 10}}}));
  // The lift came before the first frame but waits for this one, so a quick tap still shows its
  // Began.
  EXPECT_EQ(Frame(input), (std::vector<Seen>{{0, TouchPhase::Ended, {10, 10}}}));
  EXPECT_EQ(Frame(input), std::vector<Seen>{});
}

TEST(Input, MovesMergeIntoOneMovedAndStillFingersAreStationary) {
  Input input;
  input.FingerDown(3, {0, 0});
  Frame(input);
  input.FingerMove(3, {5, 0});
  input.FingerMove(3, {9, 2});
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1u);
  EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).Position, (Vector2{9, 2}));
  // The delta runs from the previous frame's (0, 0) to (9, 2), not from the intermediate (5, 0).
  EXPECT_EQ(input.GetTouch(0).DeltaPosition, (Vector2{9, 2}));
  EXPECT_EQ(Frame(input), (std::vector<Seen>{{3, TouchPhase::Stationary, {9, 2}}}));
  input.FingerMove(3, {20, 20});
  input.FingerUp(3, {21, 21});
  // A lift does not merge with a move before it: (20, 20) takes this frame, (21, 21) the next.
  EXPECT_EQ(Frame(input), (std::vector<Seen>{{3, TouchPhase::Moved, {20, 20}}}));
  EXPECT_EQ(Frame(input), (std::vector<Seen>{{3, TouchPhase::Ended, {21, 21}}}));
}

TEST(Input, TheFirstTouchIsTheOldestFingerAndThePointerFollowsIt) {
  Input input;
  EXPECT_FALSE(input.FirstTouch());
  input.FingerDown(1, {100, 100});
  Frame(input);
  input.FingerDown(2, {200, 200});
  Frame(input);
  ASSERT_TRUE(input.FirstTouch());
  EXPECT_EQ(input.FirstTouch()->FingerId, 1);
  EXPECT_EQ(input.PointerPosition(), (Vector2{100, 100}));
  input.FingerUp(1, {100, 100});
  Frame(input);
  // The frame before this one still lists finger 1 as Ended; only here is it gone, leaving finger
  // 2 as the oldest.
  Frame(input);
  EXPECT_EQ(input.FirstTouch()->FingerId, 2);
}

TEST(Input, TheMouseActsAsOneFingerWhileItsButtonIsHeld) {
  Input input;
  input.MouseMove({50, 60});
  EXPECT_EQ(Frame(input), std::vector<Seen>{}) << "a hovering mouse is no touch";
  EXPECT_EQ(input.PointerPosition(), (Vector2{50, 60}));
  input.MouseDown({50, 60});
  input.MouseMove({70, 60});
  input.MouseUp({70, 60});
  EXPECT_EQ(Frame(input), (std::vector<Seen>{{Input::MouseFingerId, TouchPhase::Began, {50, 60}}}));
  EXPECT_EQ(Frame(input), (std::vector<Seen>{{Input::MouseFingerId, TouchPhase::Moved, {70, 60}}}));
  EXPECT_EQ(Frame(input), (std::vector<Seen>{{Input::MouseFingerId, TouchPhase::Ended, {70, 60}}}));
  EXPECT_EQ(input.PointerPosition(), (Vector2{70, 60}));
}

TEST(Input, EventsOfUnknownFingersAndDoublePressesAreIgnored) {
  Input input;
  input.FingerMove(7, {1, 1});
  input.FingerUp(7, {1, 1});
  EXPECT_EQ(Frame(input), std::vector<Seen>{});
  input.FingerDown(7, {1, 1});
  Frame(input);
  input.FingerDown(7, {9, 9});  // a lift was lost: the touch goes on
  EXPECT_EQ(Frame(input), (std::vector<Seen>{{7, TouchPhase::Stationary, {1, 1}}}));
}

}  // namespace
}  // namespace engine
