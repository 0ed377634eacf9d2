/*
 * Checks timed work owned by a component: coroutines, delayed and repeated calls, and timed
 * destruction. Tests start the work on one probe, advance game time with Step, and compare frame
 * numbers or call counts. No real time passes, so 60 steps of a sixtieth stand for one second.
 * Work ends with its component, and much of the file pins down the exact frame in which that
 * happens.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "probe.h"

namespace engine {
namespace {

using testing::Probe;
constexpr double Frame = 1.0 / 60;

// The list is held by reference across the wait, so it must outlive the routine.
Routine WaitThenMark(float seconds, std::vector<int64_t>& frames) {
  co_await WaitForSeconds{seconds};
  frames.push_back(Time::FrameCount());
}

// Counts before it waits, so starting it already gives 1. It never ends by itself and has to be
// stopped.
Routine CountFrames(int& count) {
  for (;;) {
    ++count;
    co_await NextFrame{};
  }
}

// The members are public because the stop cases reach them through a reference to this class,
// which protected access would refuse in a derived test. They are declared in the order they need
// one another.
class RoutineTest : public ::testing::Test {
 public:
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Game.Step(Frame);
  }
  ComponentRegistry Registry;
  World Game{Registry};
  GameObject& Object = Game.CreateObject("Runner");
  Probe& Owner = Object.AddComponent<Probe>();
};

TEST_F(RoutineTest, WaitForSecondsResumesAtTheFirstFrameAtOrPastItsTime) {
  // Even a zero wait ends in the next frame, not at once. 0.5 s is 30 frames; 0.51 s is 30.6
  // frames, so it ends in frame 31.
  struct Case {
    float Seconds;
    int64_t Frame;  // frames counted from the one after the start
  } cases[] = {{0, 1}, {1.0f / 60, 1}, {0.5f, 30}, {0.51f, 31}, {1, 60}};
  for (const Case& c : cases) {
    std::vector<int64_t> frames;
    int64_t start = Time::FrameCount();
    Owner.StartRoutine(WaitThenMark(c.Seconds, frames));
    StepFrames(70);
    ASSERT_EQ(frames.size(), 1u) << c.Seconds;
    EXPECT_EQ(frames[0] - start, c.Frame) << c.Seconds;
  }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  int count = 0;
  Owner.StartRoutine(CountFrames(count));
  EXPECT_EQ(count, 1);
  StepFrames(3);
  EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, StopsWhenItsComponentIsDisabledOrItsObjectDeactivatedOrDestroyed) {
  struct Case {
    const char* What;
    std::function<void(RoutineTest&)> Stop;
  } cases[] = {
      {"disabled", [](RoutineTest& t) { t.Owner.SetEnabled(false); }},
      {"deactivated", [](RoutineTest& t) { t.Object.SetActive(false); }},
      {"stopped", [](RoutineTest& t) { t.Owner.StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    int count = 0;
    Owner.StartRoutine(CountFrames(count));
    StepFrames(2);
    c.Stop(*this);
    StepFrames(3);
    // One count at the start and two from the steps; the three steps after the stop add nothing.
    EXPECT_EQ(count, 3) << c.What;
    // Undoes whichever stop was used, so the next case can start a routine again.
    Owner.SetEnabled(true);
    Object.SetActive(true);
  }
  int count = 0;
  Owner.StartRoutine(CountFrames(count));
  Object.Destroy();
  StepFrames(3);
  EXPECT_EQ(count, 2) << "runs in the frame its destruction is asked, then stops";
  EXPECT_EQ(Game.Timers().RunningRoutines(), 0u);
}

Routine DestroyOwnObject(GameObject& object, int& after) {
  co_await NextFrame{};
  // The routine's state has to last until its next wait, so the line below still runs, but the one
  // after the wait does not.
  object.SetActive(false);  // stops this very routine while it runs
  ++after;
  co_await NextFrame{};
  ++after;
}

TEST_F(RoutineTest, ARoutineMayStopItselfWhileRunning) {
  int after = 0;
  Owner.StartRoutine(DestroyOwnObject(Object, after));
  StepFrames(4);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, AnInactiveComponentStartsNoRoutineAndSaysSo) {
  ErrorLog::SetEchoToStderr(false);
  ErrorLog::TakeRecent();
  Object.SetActive(false);
  int count = 0;
  // Zero stands for "not started"; not even the part before the first wait runs.
  EXPECT_EQ(Owner.StartRoutine(CountFrames(count)), 0u);
  StepFrames(2);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ErrorLog::TakeRecent(),
            std::vector<std::string>{"A routine was not started: its component on 'Runner' is disabled or its object inactive"});
}

TEST_F(RoutineTest, InvokeRunsOnceAfterItsDelay) {
  std::vector<int64_t> frames;
  Owner.Invoke([&] { frames.push_back(Time::FrameCount()); }, 0.5);
  StepFrames(40);
  EXPECT_EQ(frames, (std::vector<int64_t>{30}));
}

TEST_F(RoutineTest, InvokeRepeatingRunsOnTheFirstFrameThenEveryInterval) {
  std::vector<int64_t> frames;
  Owner.InvokeRepeating([&] { frames.push_back(Time::FrameCount()); }, 0, 0.25);
  StepFrames(46);
  // Later calls are timed from the due time 0, not from frame 1 where the first one ran: 0.25 s is
  // 15 frames, so the second falls in frame 15 and not 16.
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 15, 30, 45}));
  Owner.CancelInvokes();
  StepFrames(30);
  EXPECT_EQ(frames.size(), 4u);
}

TEST_F(RoutineTest, InvokeRepeatingWithoutAnIntervalRunsOnceInsteadOfEveryFrame) {
  int calls = 0;
  Owner.InvokeRepeating([&] { ++calls; }, 0.1, 0);
  StepFrames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, InvokeRepeatingCatchesUpOnceAfterALongFrameInsteadOfFlooding) {
  int calls = 0;
  Owner.InvokeRepeating([&] { ++calls; }, 0, 5);
  Game.Step(Frame);
  Game.Step(60);  // the app was away for a minute
  Game.Step(Frame);
  // One call in the first frame and one for the whole minute, not the twelve that were due. The
  // short step after it adds none.
  EXPECT_EQ(calls, 2);
  Game.Step(5);
  EXPECT_EQ(calls, 3);
}

TEST_F(RoutineTest, InvokesStopWithTheirComponentsDestruction) {
  int calls = 0;
  Owner.InvokeRepeating([&] { ++calls; }, 0, Frame);
  Game.Step(Frame);
  Object.Destroy();
  StepFrames(5);
  // One call in the first step and one in the frame that ends with the destruction.
  EXPECT_EQ(calls, 2);
}

TEST_F(RoutineTest, TimedDestroyHappensAtTheEndOfTheDueFrame) {
  GameObject& doomed = Game.CreateObject("Doomed");
  Handle<GameObject> handle = doomed.Self();
  doomed.Destroy(4);
  // Four seconds are 240 frames, so the object must still be there after 239.
  StepFrames(239);
  EXPECT_TRUE(handle);
  Game.Step(Frame);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace engine
