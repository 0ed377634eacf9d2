// SDL's keyboard, wheel and right-button events as the game hears them; the rest stays with the touches.
#include "engine/sdl/desktop_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::sdl {
namespace {

// Turns each call it records into a line of text, so that a test compares the whole sequence,
// order included, with one list. Focus and Step leave no trace in Heard.
class RecordingSource : public FrameSource {
 public:
  std::vector<std::string> Heard;
  void Touch(const TouchEvent&) override { Heard.push_back("touch"); }
  void Focus(bool) override {}
  void KeyPress(Key key) override { Heard.push_back("key " + std::to_string(static_cast<int>(key))); }
  // Position and lines are cut to whole numbers, which keeps the expected text free of decimals:
  // -2.0 is heard as "-2".
  void Wheel(SDL_FPoint at, float lines) override {
    Heard.push_back("wheel " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " " + std::to_string(int(lines)));
  }
  void SecondaryClick(SDL_FPoint at) override {
    Heard.push_back("secondary " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
  }
  void Step(double) override {}
  RenderList Frame() override { return {}; }
  bool WantsFrames() const override { return false; }
};

// The event starts zeroed, so whatever a case does not set reads as 0. Symbol and scancode are
// given apart because they differ between keyboard layouts, and the cases below depend on that
// difference.
SDL_Event KeyDown(SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// Must spell a key exactly as RecordingSource::KeyPress does, or no expected list would match.
std::string KeyText(Key key) { return "key " + std::to_string(static_cast<int>(key)); }

// Translate returns true for every case, even for X and for the repeated Enter, which reach the
// source as nothing: a key press is taken whether or not it has a meaning.
TEST(DesktopInput, KeysByMeaningForCommandsAndByPlaceForDirections) {
  struct Case {
    SDL_Event Event;
    std::vector<std::string> Heard;
  } cases[] = {
      {KeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {KeyText(Key::Escape)}},
      {KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN), {KeyText(Key::Enter)}},
      {KeyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), {KeyText(Key::Enter)}},
      {KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, true), {}},  // a held Enter presses once
      {KeyDown(SDLK_UP, SDL_SCANCODE_UP), {KeyText(Key::Up)}},
      {KeyDown(SDLK_z, SDL_SCANCODE_W), {KeyText(Key::Up)}},  // Z on a French keyboard sits where W is
      {KeyDown(SDLK_q, SDL_SCANCODE_A), {KeyText(Key::Left)}},
      {KeyDown(SDLK_s, SDL_SCANCODE_S, true), {KeyText(Key::Down)}},  // a held direction walks on
      {KeyDown(SDLK_d, SDL_SCANCODE_D), {KeyText(Key::Right)}},
      {KeyDown(SDLK_x, SDL_SCANCODE_X), {}},
  };
  for (const Case& c : cases) {
    // A new input and source for each case, so that nothing heard or remembered from one key
    // reaches the next.
    DesktopInput input;
    RecordingSource source;
    EXPECT_TRUE(input.Translate(c.Event, source));
    EXPECT_EQ(source.Heard, c.Heard) << c.Event.key.keysym.scancode;
  }
}

// The order of events matters: the wheel event is given no position, so the 300,700 in the
// expected text can only come from the motion sent before it.
TEST(DesktopInput, TheWheelTurnsWhereThePointerIsAndTheRightButtonClicks) {
  DesktopInput input;
  RecordingSource source;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 700;
  EXPECT_FALSE(input.Translate(motion, source)) << "the touches still see the mouse move";
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  EXPECT_TRUE(input.Translate(wheel, source));
  // The same -2 with the direction flipped must arrive as 2: the sign is turned back before the
  // game hears it.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  input.Translate(wheel, source);
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  right.button.x = 120;
  right.button.y = 240;
  EXPECT_TRUE(input.Translate(right, source));
  // Only the button changes. False leaves the event to the touches, and the list below shows that
  // the source heard nothing of it.
  right.button.button = SDL_BUTTON_LEFT;
  EXPECT_FALSE(input.Translate(right, source)) << "the left button is a finger";
  EXPECT_EQ(source.Heard, (std::vector<std::string>{"wheel 300,700 -2", "wheel 300,700 2", "secondary 120,240"}));
}

}  // namespace
}  // namespace engine::sdl
