/*
 * Plays a text script against an App, one command a line, while time passes on a virtual clock.
 * Run splits a line into words, looks the command up in the table and calls it with the remaining
 * words. Commands that send touches or keys step frames themselves, so the game has had time to
 * react before the next line. Trouble is reported by throwing ScriptError, which ends the script;
 * its Failed flag tells an expectation that did not hold from a line that could not be carried
 * out.
 */
#include "engine/runner/script_runner.h"

#include <chrono>
#include <thread>

#include <algorithm>
#include <iterator>
#include <utility>
#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/audio/audio.h"
#include "base/number_text.h"
#include "engine/platform/error_log.h"
#include "engine/platform/settings.h"
#include "engine/runner/tree_dump.h"
#include "engine/ui/selectable.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

namespace engine {

namespace {
// Taps and drags share this finger, and each lifts it before returning, so the two never overlap.
constexpr int FingerId = 0;
constexpr int DragSteps = 10;  // frames a scripted drag takes to travel

void ExpectCount(const ScriptRunner::Arguments& arguments, size_t count, const char* usage) {
  if (arguments.size() != count) throw ScriptError(std::string("usage: ") + usage);
}

double Number(const std::string& word, const char* what) {
  const std::optional<double> value = base::ReadDecimal(word);
  if (!value) throw ScriptError(std::string(what) + " must be a number, not '" + word + "'");
  return *value;
}

// Zero passes, so "frames 0" runs no frame; -1 reads as an integer but is refused by the second
// test.
long WholeNumber(const std::string& word, const char* what) {
  const std::optional<long> value = base::ReadInteger<long>(word);
  if (!value || *value < 0)
    throw ScriptError(std::string(what) + " must be a whole number of 0 or more, not '" + word + "'");
  return *value;
}

bool Flag(const std::string& word, const char* yes, const char* no) {
  if (word == yes) return true;
  if (word == no) return false;
  throw ScriptError("expected " + std::string(yes) + " or " + no + ", not '" + word + "'");
}

// The object an expectation looks at: a missing one fails the expectation rather than the script.
GameObject& ExpectedObject(ScriptRunner& runner, const std::string& path, const char* command) {
  GameObject* object = runner.Game().Game().Find(path, true);
  // The second argument marks a failed expectation, for which Run returns 1 instead of 2.
  if (!object) throw ScriptError(std::string(command) + " " + path + ": found no object there", true);
  return *object;
}

// The object's own text wins over one further down, so a path may name a button and reach its
// label.
Text& TextAt(GameObject& object, const std::string& path) {
  Text* text = object.GetComponent<Text>();
  if (!text) text = object.GetComponentInChildren<Text>(true);
  if (!text) throw ScriptError("object '" + path + "' has no text");
  return *text;
}

// Taps object at its centre as a finger would. A finger on a hidden or covered element touches something
// else: then nothing is tapped at all, and the script's output says so.
bool TapLikeAFinger(ScriptRunner& runner, GameObject& object, const std::string& command, const char* nothing) {
  Vector2 center = RectGeometry::Center(object);
  if (runner.Game().Interface().PressTargetAt(center) != &object) {
    runner.Out() << "# " << command << ": hidden or covered, " << nothing << "\n";
    // As many frames as Tap takes, so the script's timing is the same whether or not the tap went
    // through.
    runner.StepFrames(2);
    return false;
  }
  runner.Tap(center);
  return true;
}

}  // namespace

ScriptRunner::ScriptRunner(App& app, VirtualClock& clock, std::ostream& out)
    : Target(app), Clock(clock), Output(out) {
  // The built-in commands go in first, so a later AddCommand under the same name replaces one.
  AddBuiltInCommands();
}

void ScriptRunner::AddCommand(const std::string& name, Command command) { Commands[name] = std::move(command); }

// Cuts a line at white space; quotes hold a word together, and # starts a comment only where a new
// word would begin. So the line: tap 10 20 # go, gives three words, while a#b stays one word.
ScriptRunner::Arguments ScriptRunner::Split(const std::string& line) {
  Arguments words;
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          char escaped = line[i++];
          // After a backslash, n becomes a line break and any other character stands for itself,
          // which is how a quote gets into a quoted word.
          word += escaped == 'n' ? '\n' : escaped;
          continue;
        }
        word += c;
      }
      if (!closed) throw ScriptError("a quoted word is not closed");
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    // An empty pair of quotes also arrives here, so a command can be given an empty text as an
    // argument.
    words.push_back(std::move(word));
  }
  return words;
}

void ScriptRunner::StepFrames(long frames) {
  for (long i = 0; i < frames; ++i) {
    // The clock moves first, so whatever reads it during the step already sees this frame's time.
    Clock.Advance(FrameSeconds);
    Target.Step(FrameSeconds);
  }
}

void ScriptRunner::StepSeconds(double seconds) {
  // The small addition keeps rounding from costing a frame: a quotient of 2.9999999999 that should
  // be 3 still gives 3 frames.
  long frames = static_cast<long>(std::floor(seconds / FrameSeconds + 1e-9));
  StepFrames(frames);
  // What is left over runs as one shorter step, so the clock ends at the time asked for: if a
  // frame were 0.02 s, 0.05 s would be two frames and a step of 0.01 s.
  double rest = seconds - frames * FrameSeconds;
  // Rounding can leave a tiny or slightly negative rest, which must not become a step of its own.
  if (rest > 1e-9) {
    Clock.Advance(rest);
    Target.Step(rest);
  }
}

void ScriptRunner::Tap(Vector2 point) {
  Target.Touches().FingerDown(FingerId, point);
  // A frame passes between press and release, so the game sees the finger down before it is
  // lifted.
  StepFrames(1);
  Target.Touches().FingerUp(FingerId, point);
  StepFrames(1);
}

// Moves in equal parts, one a frame: from x 0 to x 200 the finger goes to 20, 40 and on to 200.
// With the press and the release, a drag takes 12 frames.
void ScriptRunner::Drag(Vector2 from, Vector2 to) {
  Target.Touches().FingerDown(FingerId, from);
  StepFrames(1);
  for (int step = 1; step <= DragSteps; ++step) {
    // The cast comes before the division; dividing the two integers would give 0 until the last
    // step.
    float t = static_cast<float>(step) / DragSteps;
    Target.Touches().FingerMove(FingerId, from + (to - from) * t);
    StepFrames(1);
  }
  Target.Touches().FingerUp(FingerId, to);
  StepFrames(1);
}

// For commands that cannot go on without the object: a missing one is an error in the script, not
// a failed expectation.
GameObject& ScriptRunner::ObjectAt(const std::string& path) {
  GameObject* object = Target.Game().Find(path, true);
  if (!object) throw ScriptError("no object at '" + path + "'");
  return *object;
}

// The commands capture nothing and act on the runner handed to them, with the words that follow
// their name as arguments.
void ScriptRunner::AddBuiltInCommands() {
  AddCommand("scene", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 1, "scene NAME");
    // No frame passes here; a script that wants the scene to run asks for frames itself.
    base::Result<> status = runner.Game().Game().LoadScene(a[0]);
    if (!status) throw ScriptError(status.Error().Message);
  });
  AddCommand("frames", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 1, "frames N");
    runner.StepFrames(WholeNumber(a[0], "N"));
  });
  AddCommand("advance", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 1, "advance SECONDS");
    double seconds = Number(a[0], "SECONDS");
    if (seconds < 0) throw ScriptError("SECONDS must not be negative");
    runner.StepSeconds(seconds);
  });
  AddCommand("press", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 1, "press PATH");
    GameObject& object = runner.ObjectAt(a[0]);
    // Naming something that cannot be pressed stops the script, whereas a control that is merely
    // hidden or covered leaves a note in the output and the script goes on.
    if (!object.GetComponent<Selectable>())
      throw ScriptError("object '" + a[0] + "' has no button, toggle, dropdown or slider to press");
    TapLikeAFinger(runner, object, "press " + a[0], "nothing pressed");
  });
  AddCommand("type", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 2, "type PATH \"TEXT\"");
    GameObject& object = runner.ObjectAt(a[0]);
    auto* field = object.GetComponent<TextField>();
    if (!field) throw ScriptError("object '" + a[0] + "' has no text field to type into");
    if (!TapLikeAFinger(runner, object, "type " + a[0], "nothing typed")) return;
    // The tap is what should give the field the focus. If it did not, the text is held back, since
    // inserting it would do what a player could not.
    if (!field->IsFocused()) {
      runner.Out() << "# type " << a[0] << ": the field does not take text, nothing typed\n";
      return;
    }
    field->MoveToEnd(false, false);  // after what the field holds, wherever the tap put the caret
    field->Insert(a[1]);
    runner.StepFrames(1);
  });
  AddCommand("tap", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 2, "tap X Y");
    runner.Tap({static_cast<float>(Number(a[0], "X")), static_cast<float>(Number(a[1], "Y"))});
  });
  AddCommand("drag", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 4, "drag X1 Y1 X2 Y2");
    runner.Drag({static_cast<float>(Number(a[0], "X1")), static_cast<float>(Number(a[1], "Y1"))},
                {static_cast<float>(Number(a[2], "X2")), static_cast<float>(Number(a[3], "Y2"))});
  });
  AddCommand("key", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 1, "key escape|enter|up|down|left|right");
    static const std::pair<const char*, Key> names[] = {{"escape", Key::Escape}, {"enter", Key::Enter},
                                                        {"up", Key::Up},         {"down", Key::Down},
                                                        {"left", Key::Left},     {"right", Key::Right}};
    auto found = std::find_if(std::begin(names), std::end(names), [&](const auto& entry) { return a[0] == entry.first; });
    if (found == std::end(names)) throw ScriptError("no key named '" + a[0] + "'");
    runner.Game().Touches().KeyDown(found->second);
    runner.StepFrames(2);
  });
  AddCommand("wheel", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 3, "wheel X Y LINES");
    // Wheel takes no position, so the pointer is put at X and Y first.
    runner.Game().Touches().MouseMove({static_cast<float>(Number(a[0], "X")), static_cast<float>(Number(a[1], "Y"))});
    runner.Game().Touches().Wheel(static_cast<float>(Number(a[2], "LINES")));
    runner.StepFrames(2);
  });
  AddCommand("rightclick", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 2, "rightclick X Y");
    runner.Game().Touches().SecondaryClick({static_cast<float>(Number(a[0], "X")), static_cast<float>(Number(a[1], "Y"))});
    runner.StepFrames(2);
  });
  AddCommand("focus", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 1, "focus on|off");
    runner.Game().SetFocus(Flag(a[0], "on", "off"));
  });
  AddCommand("setting", [](ScriptRunner&, const Arguments& a) {
    ExpectCount(a, 2, "setting KEY VALUE");
    // A value that reads as a 32-bit whole number is stored as a number, anything else as text: 10
    // becomes a number, French a text. Quotes are already gone by now, so a quoted 10 is a number
    // too, and GetString would answer with its default for it.
    const std::optional<int32_t> number = base::ReadInteger<int32_t>(a[1]);
    bool saved = number ? Settings::Current().SetInt(a[0], *number) : Settings::Current().SetString(a[0], a[1]);
    if (!saved) throw ScriptError("setting '" + a[0] + "' could not be saved");
  });
  AddCommand("dump tree", [](ScriptRunner& runner, const Arguments& a) {
    // ExpectCount knows only one exact count, so the optional path is checked by hand.
    if (a.size() > 1) throw ScriptError("usage: dump tree [PATH]");
    if (a.empty()) return TreeDump::Write(runner.Game().Game(), runner.Out());
    TreeDump::Write(runner.ObjectAt(a[0]), runner.Out());
  });
  AddCommand("dump text", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 1, "dump text PATH");
    runner.Out() << TextAt(runner.ObjectAt(a[0]), a[0]).Content() << "\n";
  });
  AddCommand("expect text", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 2, "expect text PATH \"TEXT\"");
    // A missing object fails the expectation, but an object without any text is an error in the
    // script.
    Text& text = TextAt(ExpectedObject(runner, a[0], "expect text"), a[0]);
    // Either the text as written (tags and all) or as the player reads it.
    if (text.Content() != a[1] && text.PlainText() != a[1])
      throw ScriptError("expect text " + a[0] + ": found " + TreeDump::Quote(text.Content()), true);
  });
  AddCommand("expect active", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 2, "expect active PATH true|false");
    bool expected = Flag(a[1], "true", "false");
    // A missing object fails even when false is expected: absent does not count as inactive.
    bool found = ExpectedObject(runner, a[0], "expect active").ActiveInHierarchy();
    if (found != expected)
      throw ScriptError("expect active " + a[0] + ": found " + (found ? "true" : "false"), true);
  });
  AddCommand("dump sounds", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 0, "dump sounds");
    // The writer escapes the names as JSON needs, and the whole object is printed as one line.
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> json(text);
    json.StartObject();
    json.Key("cues");
    json.StartArray();
    for (const std::string& cue : Audio::Current().TakeAsked()) json.String(cue);
    json.EndArray();
    json.Key("music");
    json.String(Audio::Current().MusicPlace());
    json.Key("paused");
    json.Bool(Audio::Current().IsPaused());
    json.EndObject();
    runner.Out() << text.GetString() << "\n";
  });
  AddCommand("log", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 0, "log");
    for (const std::string& line : ErrorLog::TakeRecent()) runner.Out() << "log: " << line << "\n";
  });
  AddCommand("screenshot", [](ScriptRunner& runner, const Arguments& a) {
    ExpectCount(a, 1, "screenshot NAME");
    // The hook is empty when nothing can draw. That is no error, so the same script also runs
    // without pictures.
    if (!runner.Screenshot) {
      runner.Out() << "# screenshot " << a[0] << ": no front end to draw it, skipped\n";
      return;
    }
    if (base::Result<> saved = runner.Screenshot(a[0]); !saved) throw ScriptError("screenshot: " + saved.Error().Message);
  });
}

// Keeps the game running until its last work is sent or the flush's real-time bound is over. With
// at least 2 ms of sleep a turn and a bound of 2 s, that is about 1000 frames at most.
void ScriptRunner::Close() {
  Target.Flush();
  while (Target.Flushing()) {
    // The flush waits for the network: frames of the virtual clock alone would end the bound's time at once
    // for nothing, so each frame leaves the network a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    StepFrames(1);
  }
}

// Returns 0 when every line ran, 1 when an expectation failed and 2 when a line could not be
// carried out. The first error ends the run, and exceptions other than ScriptError pass through to
// the caller.
int ScriptRunner::Run(std::istream& script, const std::string& scriptName, std::ostream& errors) {
  std::string line;
  // The count goes up in the loop's header, so blank and comment lines, skipped by continue, still
  // count and errors name the right line.
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      Arguments words = Split(line);
      if (words.empty()) continue;
      // Two-word commands ("dump tree") before one-word ones.
      auto command = words.size() >= 2 ? Commands.find(words[0] + " " + words[1]) : Commands.end();
      // How many words the name used up: "dump tree Menu" leaves Menu as the argument after 2,
      // "press Menu" after 1.
      size_t taken = 2;
      if (command == Commands.end()) {
        command = Commands.find(words[0]);
        taken = 1;
      }
      if (command == Commands.end()) throw ScriptError("unknown command '" + words[0] + "'");
      command->second(*this, Arguments(words.begin() + taken, words.end()));
      Output.flush();
    } catch (const ScriptError& error) {
      // What the command had already printed goes out before the error, so the two appear in order
      // when both reach one terminal.
      Output.flush();
      errors << scriptName << ":" << number << ": " << error.what() << "\n";
      return error.Failed ? 1 : 2;
    }
  }
  return 0;
}

}  // namespace engine
