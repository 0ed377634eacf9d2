// The headless runner's script language, for tests and QA: one command a line, "#" starts a comment, words are
// separated by spaces and "double quoted" words may hold spaces (\" and \\ inside). Frames are 1/60 s of a
// virtual clock, so a script runs the same way every time and as fast as the machine allows.
//
//   scene NAME                load a screen          frames N            step N frames
//   advance SECONDS           step the frames in it  press PATH          tap a button (toggle, dropdown...)
//                                                                        at its centre, as a finger would
//   tap X Y                   touch a screen point   drag X1 Y1 X2 Y2    drag a finger
//   focus on|off              app focus              setting KEY VALUE   store a setting (a whole number as one)
//   dump tree [PATH]          list objects           dump text PATH      print a text
//   expect text PATH "..."    check a text           expect active PATH true|false
//   log                       print the error log since the last call
//   dump sounds               the cues asked for since the last dump, the place whose music plays and whether
//                             the sound is paused, as one JSON line
//   screenshot NAME           picture of the screen (needs a front end)
//   type PATH "TEXT"          tap a text field, then type TEXT after what it holds
//
// Text fields copy, cut and paste through the runner's own clipboard, kept in memory (HeadlessTextInputHost).
//
// The game adds its own commands with AddCommand. A failed expectation prints what was found and stops the
// script with exit status 1; an unknown command or a bad argument stops it with status 2; both name the line.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/result.h"
#include "engine/core/clock.h"
#include "engine/runner/app.h"
#include "engine/runner/headless_text_input_host.h"

namespace engine {

// Thrown by commands: a bad argument (status 2) or, with Failed, an expectation not met (status 1).
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message, bool failed = false)
      : std::runtime_error(message), Failed(failed) {}
  bool Failed;
};

class ScriptRunner {
 public:
  using Arguments = std::vector<std::string>;
  // A command gets the words after its name; it throws ScriptError for what it cannot do.
  using Command = std::function<void(ScriptRunner& runner, const Arguments& arguments)>;
  // Saves a picture of the current frame under name; returns an error text, empty on success.
  using ScreenshotHook = std::function<base::Result<>(const std::string& name)>;

  static constexpr double FrameSeconds = 1.0 / 60;

  // Runs app on clock, which the runner advances frame by frame; output of dumps goes to out.
  ScriptRunner(App& app, VirtualClock& clock, std::ostream& out);

  // name may be two words ("dump record"); a later registration replaces an earlier one.
  void AddCommand(const std::string& name, Command command);
  void SetScreenshotHook(ScreenshotHook hook) { Screenshot = std::move(hook); }

  // Runs every line of script; errors go to errors as "NAME:LINE: message". Returns the exit status: 0 when
  // every line ran, 1 on a failed expectation, 2 on a script error.
  int Run(std::istream& script, const std::string& scriptName, std::ostream& errors);
  // The app closes, as a closed window does: App::Flush, then frames while the app is flushing (within its
  // bound). The client runs it when a script ends, whatever its status.
  void Close();

  // --- for commands
  App& Game() { return Target; }
  std::ostream& Out() { return Output; }
  void StepFrames(long frames);
  void StepSeconds(double seconds);
  void Tap(Vector2 point);
  void Drag(Vector2 from, Vector2 to);
  // The object at path, inactive ones included; a ScriptError naming the path when there is none.
  GameObject& ObjectAt(const std::string& path);

  // Splits a line into words; throws ScriptError on an unclosed quote.
  static Arguments Split(const std::string& line);

 private:
  void AddBuiltInCommands();

  App& Target;
  VirtualClock& Clock;
  std::ostream& Output;
  std::map<std::string, Command, std::less<>> Commands;
  ScreenshotHook Screenshot;
  HeadlessTextInputHost TextInput;  // the runner's own clipboard
};

}  // namespace engine
