#include "engine/sdl/window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/sdl/sdl_session.h"

namespace engine::sdl {
namespace {

// A game whose frame and events are scripted by step number.
class ScriptedSource : public FrameSource {
 public:
  // Steps are numbered from 1, because Step counts up before it looks for an action.
  std::map<int, std::function<void()>> AtStep;  // run during that step
  std::vector<int> ChangesAt;                   // steps whose frame differs from the one before
  std::vector<TouchEvent> Touches;
  std::vector<bool> Focuses;
  int Steps = 0;

  void Touch(const TouchEvent& touch) override { Touches.push_back(touch); }
  void Focus(bool hasFocus) override { Focuses.push_back(hasFocus); }
  void Step(double) override {
    ++Steps;
    if (auto action = AtStep.find(Steps); action != AtStep.end()) action->second();
  }
  RenderList Frame() override {
    int version = 0;
    for (int step : ChangesAt) version += step <= Steps ? 1 : 0;
    RenderList frame;
    frame.Commands.push_back(FillCommand{{0, 0, 10.f * (version + 1), 10}, OpaqueWhite});
    return frame;
  }
  bool WantsFrames() const override { return false; }
  // What the game still sends once flushed: this many more frames.
  void Flush() override {
    ++Flushes;
    FlushingUntil = Steps + FramesToFlush;
  }
  bool Flushing() const override { return Flushes > 0 && Steps < FlushingUntil; }
  // The game's own quit (a Quit button): it has flushed already, as App::RequestQuit does.
  bool QuitRequested() const override { return QuitAsked; }
  void RequestQuit() {
    QuitAsked = true;
    Flush();
  }
  bool QuitAsked = false;
  int FramesToFlush = 0;
  int Flushes = 0;
  int FlushingUntil = 0;
};

// SDL_PushEvent copies the event into its queue, so the address of a parameter is enough.
void Push(SDL_Event event) { SDL_PushEvent(&event); }

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event Quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

class WindowLoopTest : public ::testing::Test {
 protected:
  // Declared before the window so that it is built first and destroyed last; the window lives
  // within the session.
  SdlSession Session{SdlSession::Display::Offscreen};
  Window TheWindow{"test"};
};

TEST_F(WindowLoopTest, PresentsOnlyFramesThatDifferFromTheScreen) {
  struct Case {
    const char* Name;
    std::vector<int> ChangesAt;
    int ExposeAt;  // 0: never
    int64_t ExpectedPresents;
  };
  const Case cases[] = {
      {"a still screen is shown once", {}, 0, 1},
      {"each change is shown once", {3, 4}, 0, 3},
      {"an exposed window is drawn again though nothing changed", {}, 3, 2},
  };
  for (const Case& c : cases) {
    ScriptedSource source;
    source.ChangesAt = c.ChangesAt;
    if (c.ExposeAt > 0) source.AtStep[c.ExposeAt] = [] { Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED)); };
    // Pushed during step 6 and handled before a seventh, hence the six steps expected below.
    source.AtStep[6] = [] { Push(Quit()); };
    // A new loop for each case, though the window is shared: the totals start at zero and the
    // first frame is presented again.
    WindowLoop loop(TheWindow, source);
    loop.Run();
    EXPECT_EQ(loop.Totals().Steps, 6) << c.Name;
    EXPECT_EQ(loop.Totals().Presents, c.ExpectedPresents) << c.Name;
  }
}

TEST_F(WindowLoopTest, LosingFocusEndsTheTouchInProgressThenTellsTheGame) {
  ScriptedSource source;
  // The button goes down and no release is ever pushed, so the Ended touch checked below can only
  // come from the loss of focus.
  source.AtStep[1] = [] {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    Push(down);
  };
  source.AtStep[2] = [] { Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); };
  // The focus event is queued ahead of the quit, so the loop has to deliver it before it stops.
  source.AtStep[3] = [] {
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(Quit());
  };
  WindowLoop loop(TheWindow, source);
  loop.Run();
  ASSERT_EQ(source.Touches.size(), 2u);
  EXPECT_EQ(source.Touches[0].Phase, TouchPhase::Began);
  EXPECT_EQ(source.Touches[1].Phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(source.Touches[1].Position.x, 100);
  EXPECT_EQ(source.Focuses, (std::vector<bool>{false, true}));
}

// Closing the window (SDL turns SIGTERM into the same quit) flushes the game, and the window stays, stepping and
// drawing, until the game has sent what it had; a second quit meanwhile does not flush again.
TEST_F(WindowLoopTest, AClosedWindowGoesOnSteppingWhileTheGameFlushes) {
  ScriptedSource source;
  source.FramesToFlush = 4;
  source.ChangesAt = {4};
  source.AtStep[2] = [] { Push(Quit()); };
  source.AtStep[3] = [] { Push(Quit()); };
  WindowLoop loop(TheWindow, source);
  loop.Run();
  EXPECT_EQ(source.Flushes, 1);
  EXPECT_EQ(loop.Totals().Steps, 6) << "two frames, then four while flushing";
  EXPECT_EQ(loop.Totals().Presents, 2) << "a frame that changed while flushing is shown";
}

// The game asking to quit closes the window as a closed window does: the frames go on while it flushes.
TEST_F(WindowLoopTest, TheGamesQuitClosesTheWindowOnceItHasFlushed) {
  ScriptedSource source;
  source.FramesToFlush = 3;
  source.AtStep[2] = [&source] { source.RequestQuit(); };
  WindowLoop loop(TheWindow, source);
  loop.Run();
  EXPECT_EQ(source.Flushes, 1) << "no second flush from the loop";
  EXPECT_EQ(loop.Totals().Steps, 5) << "two frames, then three while flushing";
}

TEST_F(WindowLoopTest, GoingToTheBackgroundFlushesAndTheLoopGoesOn) {
  ScriptedSource source;
  source.AtStep[1] = [] {
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
  };
  source.AtStep[3] = [] { Push(Quit()); };
  WindowLoop loop(TheWindow, source);
  loop.Run();
  EXPECT_EQ(source.Flushes, 2) << "the background, then the quit";
  EXPECT_EQ(loop.Totals().Steps, 3);
}

}  // namespace
}  // namespace engine::sdl
