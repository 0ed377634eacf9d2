/*
 * Feeds hand-made SDL events to a TouchTranslator and compares the touches it returns: finger
 * number, phase and position in logical pixels. The translator remembers which fingers are down
 * and where, so the order of the events matters and each case starts with a new one. Translate
 * gives an empty optional for an event that makes no touch, and EndAll closes whatever is still
 * down.
 */
#include "engine/sdl/touch_translator.h"

#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine::sdl {
namespace {

// SDL reports finger positions as fractions of the window from 0 to 1, so 0.25 across and down is
// expected at 0.25 * 720 = 180 and 0.25 * 1280 = 320.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Mouse positions are in pixels, not fractions, and are expected to come out unchanged. Passing
// SDL_TOUCH_MOUSEID as which marks the event as one that SDL made up from a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

struct Expected {
  int FingerId;
  TouchPhase Phase;
  float X, Y;
};

TEST(TouchTranslatorTest, EventsBecomeTouchesInLogicalPixels) {
  constexpr int Mouse = TouchTranslator::MouseFingerId;
  struct Case {
    const char* Name;
    std::vector<SDL_Event> Events;
    std::vector<Expected> Touches;
  };
  // In the last case finger 11 gets number 0 and finger 12 gets 1. When 11 lifts, 0 is free again,
  // so finger 13 takes it while 12 still holds 1.
  const Case cases[] = {
      {"a click",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), MouseMotion(110, 210), MouseButton(SDL_MOUSEBUTTONUP, 110, 210)},
       {{Mouse, TouchPhase::Began, 100, 200},
        {Mouse, TouchPhase::Moved, 110, 210},
        {Mouse, TouchPhase::Ended, 110, 210}}},
      {"a finger at the middle of the screen, numbered from 0 whatever SDL calls it",
       {Finger(SDL_FINGERDOWN, 70001, 0.5f, 0.5f), Finger(SDL_FINGERUP, 70001, 0.5f, 0.5f)},
       {{0, TouchPhase::Began, 360, 640}, {0, TouchPhase::Ended, 360, 640}}},
      {"mouse copies of a finger are dropped",
       {Finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f), MouseButton(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_TOUCH_MOUSEID),
        MouseMotion(181, 321, SDL_TOUCH_MOUSEID), MouseButton(SDL_MOUSEBUTTONUP, 180, 320, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 3, 0.25f, 0.25f)},
       {{0, TouchPhase::Began, 180, 320}, {0, TouchPhase::Ended, 180, 320}}},
      {"a mouse moving with no button held, other buttons and a lift with nothing down make nothing",
       {MouseMotion(5, 5), MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT),
        MouseButton(SDL_MOUSEBUTTONUP, 5, 5, 0, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 5, 5),
        Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f)},
       {}},
      {"a motion to where the finger already is makes nothing",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f)},
       {{0, TouchPhase::Began, 360, 640}}},
      {"fingers are tracked apart and a freed number is given again",
       {Finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f),
        Finger(SDL_FINGERMOTION, 12, 0.5f, 0.9f), Finger(SDL_FINGERUP, 11, 0.1f, 0.1f),
        Finger(SDL_FINGERDOWN, 13, 0.2f, 0.2f)},
       {{0, TouchPhase::Began, 72, 128},
        {1, TouchPhase::Began, 648, 1152},
        {1, TouchPhase::Moved, 360, 1152},
        {0, TouchPhase::Ended, 72, 128},
        {0, TouchPhase::Began, 144, 256}}},
  };
  for (const Case& c : cases) {
    TouchTranslator translator;
    std::vector<TouchEvent> touches;
    for (const SDL_Event& event : c.Events) {
      // Events that make nothing are left out of the list, so a case whose events are all ignored
      // must end with an empty one.
      if (std::optional<TouchEvent> touch = translator.Translate(event)) touches.push_back(*touch);
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(touches.size(), c.Touches.size()) << c.Name;
    for (size_t i = 0; i < touches.size(); ++i) {
      const Expected& e = c.Touches[i];
      EXPECT_EQ(touches[i].FingerId, e.FingerId) << c.Name << " #" << i;
      EXPECT_EQ(touches[i].Phase, e.Phase) << c.Name << " #" << i;
      // EXPECT_FLOAT_EQ allows for the rounding of products such as 0.1f * 720.
      EXPECT_FLOAT_EQ(touches[i].Position.x, e.X) << c.Name << " #" << i;
      EXPECT_FLOAT_EQ(touches[i].Position.y, e.Y) << c.Name << " #" << i;
    }
  }
}

TEST(TouchTranslatorTest, EndAllEndsTheTouchesInProgressOnce) {
  TouchTranslator translator;
  translator.Translate(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
  translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  // Moves the held mouse from y 10 to y 100, so the end shows whether the last position or the
  // first one is used.
  translator.Translate(MouseMotion(10, 100));
  std::vector<TouchEvent> ended = translator.EndAll();
  ASSERT_EQ(ended.size(), 2u);
  // Picks the expected height by finger number, so the test does not depend on the order in which
  // EndAll lists the touches: 100 for the mouse, 0.5 * 1280 = 640 for the finger.
  for (const TouchEvent& touch : ended) {
    EXPECT_EQ(touch.Phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(touch.Position.y, touch.FingerId == TouchTranslator::MouseFingerId ? 100 : 640)
        << "where it was last";
  }
  // The first call has to forget the touches; otherwise the game would get a second end for each,
  // here or when the finger really lifts.
  EXPECT_TRUE(translator.EndAll().empty());
  EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERUP, 4, 0.5f, 0.5f)))
      << "the lift after the end is not a second end";
}

}  // namespace
}  // namespace engine::sdl
