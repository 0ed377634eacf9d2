// The Tierlands client: the game's window, the headless runner (scripts of the engine's test language), or one
// screen rendered to a picture. Flags are a table: add a row for a new one.
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/flag_reader.h"
#include "engine/core/clock.h"
#include "engine/platform/data_directory.h"
#include "engine/runner/app.h"
#include "engine/runner/script_runner.h"
#include "engine/sdl/front_end.h"
#include "game/core/game_session.h"
#include "game/services/client_options.h"
#include "game/services/game_client.h"
#include "game/ui/world/world_screen.h"

namespace {

// The modes the flags choose between, with the defaults of a plain window run. Script and Out are
// not required here: RunHeadless and RunRender each refuse a run that lacks its own, so a flag
// that belongs to another mode changes nothing.
struct Options {
  bool Help = false;
  bool Headless = false;
  std::optional<std::string> Script;  // a file, or "-" for standard input
  std::optional<std::string> ScreenshotDir;
  std::string Scene = game::GameClient::FirstScreen;  // the window's first screen
  std::optional<std::string> Render;   // a screen to render to --out instead of opening the window
  // Kept as text so that only a render run reads it as a number, and can quote it back in the
  // error.
  std::string Frames = "1";
  std::optional<std::string> Out;
};

// One row of the flag table. Value does two jobs: its text is the placeholder in the help, and its
// being null tells Parse to take no value and to hand Apply an empty string.
struct Flag {
  const char* Name;   // without the dashes
  const char* Value;  // nullptr for a flag without a value
  const char* Help;
  std::function<void(Options&, const std::string&)> Apply;
};

// Built on the first call and kept until the program ends, so the pointer Parse holds to a row
// stays valid.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"help", nullptr, "show this help", [](Options& o, const std::string&) { o.Help = true; }},
      {"headless", nullptr, "run without a window, driven by --script",
       [](Options& o, const std::string&) { o.Headless = true; }},
      {"script", "FILE", "the runner script to play, or - for standard input",
       [](Options& o, const std::string& v) { o.Script = v; }},
      {"screenshot-dir", "DIR", "where the script's screenshot command saves pictures",
       [](Options& o, const std::string& v) { o.ScreenshotDir = v; }},
      {"scene", "NAME", "the screen the window opens on (default: Menu)",
       [](Options& o, const std::string& v) { o.Scene = v; }},
      {"render", "SCENE", "render a screen to the picture --out, without a display",
       [](Options& o, const std::string& v) { o.Render = v; }},
      {"frames", "N", "with --render: the frames of 1/60 s to run first (default: 1)",
       [](Options& o, const std::string& v) { o.Frames = v; }},
      {"out", "FILE.png", "with --render: where the picture goes",
       [](Options& o, const std::string& v) { o.Out = v; }},
  };
  return flags;
}

void PrintHelp(std::ostream& out) {
  out << "usage: tierlands [flags]\n"
         "  tierlands [--scene NAME]             open the game's window\n"
         "  tierlands --headless --script FILE   play a runner script without a window\n"
         "  tierlands --render SCENE --frames N --out FILE.png   picture a screen without a display\n\nflags:\n";
  for (const Flag& flag : Flags()) {
    // The help texts line up at 24 characters after the indent: "--frames N" is 10 long and gets
    // 14 spaces. A left part of 24 or more still gets one space, which also keeps the subtraction
    // from going below zero.
    std::string left = "--" + std::string(flag.Name) + (flag.Value ? std::string(" ") + flag.Value : "");
    out << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << flag.Help << "\n";
  }
}

// The options from the words the client's own flags left; an error names the flag.
base::Result<Options> Parse(std::vector<std::string> words) {
  Options options;
  base::FlagReader reader(std::move(words));
  while (reader.Next()) {
    const std::optional<std::string> name = reader.FlagName();
    // Stays null both for a word that is no flag at all and for a flag the table lacks; one error
    // covers both.
    const Flag* found = nullptr;
    for (const Flag& flag : Flags())
      if (name && *name == flag.Name) found = &flag;
    if (!found) return base::Error::BadArgument("unknown flag '" + reader.Word() + "'");
    std::string value;
    // A flag with a value must be given one, and a flag without must not have one attached.
    // Refusing the second keeps a value from being dropped in silence.
    if (found->Value) {
      base::Result<std::string> given = reader.Value(found->Value);
      if (!given) return given.Error();
      value = std::move(given.Value());
    } else if (reader.HasInlineValue()) {
      return base::Error::BadArgument("--" + *name + " takes no value");
    }
    // Rows are applied in the order of the words, so when a flag is repeated the last one stands.
    found->Apply(options, value);
  }
  return options;
}

// Plays a script and returns the runner's own status, or 2 when there is no script to play, before
// any clock or app is made.
int RunHeadless(const Options& options, game::GameSession& session) {
  if (!options.Script) {
    std::cerr << "tierlands: --headless needs --script FILE (or - for standard input)\n";
    return 2;
  }
  std::ifstream file;
  // Points at standard input until a file is opened. The file is declared outside the branch
  // because the runner reads through this pointer long after the branch has ended.
  std::istream* script = &std::cin;
  std::string scriptName = "stdin";
  if (*options.Script != "-") {
    file.open(*options.Script);
    if (!file) {
      std::cerr << "tierlands: cannot read the script " << *options.Script << "\n";
      return 2;
    }
    script = &file;
    scriptName = *options.Script;
  }
  // Frames of exactly 1/60 s from now on the wall clock: the game's timestamps stay plausible.
  engine::VirtualClock clock(engine::RealClock().UnixSeconds());
  // The installed pointer refers to a local variable, so it must be taken out again before this
  // function returns. The inner block ends the app and the runner first, while the clock they run
  // on is still installed.
  engine::InstallClock(&clock);
  int status = 0;
  {
    engine::App app;
    game::GameClient::Attach(app, session);
    engine::ScriptRunner runner(app, clock, std::cout);
    game::GameClient::AddScriptCommands(runner);
    if (options.ScreenshotDir) {
      // Without --screenshot-dir no hook is set on the runner.
      runner.SetScreenshotHook(
          engine::sdl::FrontEnd::ScreenshotsInto(app, *options.ScreenshotDir, game::WorldScreen::Layers));
    }
    status = runner.Run(*script, scriptName, std::cerr);
    // Closed while the app it drives still exists; the status is already taken.
    runner.Close();
  }
  engine::InstallClock(nullptr);
  return status;
}

// Runs a screen for a number of frames and writes the picture. Returns 2 for unusable flags, 1
// when the rendering fails and 0 when the picture is made.
int RunRender(const Options& options, game::GameSession& session) {
  if (!options.Out) {
    std::cerr << "tierlands: --render needs --out FILE.png\n";
    return 2;
  }
  long frames = 0;
  const std::string& text = options.Frames;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), frames);
  // The whole text must be the number. "12x" parses as 12 but stops at the x, "" and " 5" do not
  // parse, a number too large for long reports a failure, and "-1" parses but is negative. "0" is
  // accepted.
  if (failure != std::errc() || end != text.data() + text.size() || frames < 0) {
    std::cerr << "tierlands: --frames needs a whole number of frames, not '" << text << "'\n";
    return 2;
  }
  engine::VirtualClock clock(engine::RealClock().UnixSeconds());
  engine::InstallClock(&clock);
  // Declared outside the block so the outcome outlives the app, and is reported once the clock is
  // out.
  base::Result<> rendered;
  {
    engine::App app;
    game::GameClient::Attach(app, session);
    rendered = engine::sdl::FrontEnd::RenderToPng(app, clock, *options.Render, frames, *options.Out,
                                                  game::WorldScreen::Layers);
  }
  engine::InstallClock(nullptr);
  if (!rendered) std::cerr << "tierlands: " << rendered.Error().Message << "\n";
  return rendered ? 0 : 1;
}

// The window runs on the real clock, so none is installed. The first screen is loaded before the
// window is asked for: an unknown --scene ends with a message and status 1.
int RunWindow(const Options& options, game::GameSession& session) {
  engine::App app;
  game::GameClient::Attach(app, session);
  if (base::Result<> loaded = app.Game().LoadScene(options.Scene); !loaded) {
    std::cerr << "tierlands: " << loaded.Error().Message << "\n";
    return 1;
  }
  return engine::sdl::FrontEnd::RunWindow(app, "Tierlands", game::WorldScreen::Layers);
}

}  // namespace

// The words pass through two parsers: the first takes the client's own flags, and what it leaves
// goes to Parse, where an unknown word is an error. Settings that cannot be used end the run with
// 2 before a mode is chosen.
int main(int argc, char** argv) {
  // The game's own flags first; the rest are the engine's.
  auto client = game::ParseClientOptions(std::vector<std::string>(argv + 1, argv + argc),
                                         [](const char* name) { return std::getenv(name); });
  if (!client) {
    std::cerr << "tierlands: " << client.Error().Message << " (try --help)\n";
    return 2;
  }
  const game::ClientOptions& clientOptions = client.Value();
  base::Result<Options> parsed = Parse(clientOptions.OtherArguments);
  if (!parsed) {
    std::cerr << "tierlands: " << parsed.Error().Message << " (try --help)\n";
    return 2;
  }
  const Options& options = parsed.Value();
  // Answered before the session starts, so help needs no working session.
  if (options.Help) {
    PrintHelp(std::cout);
    std::cout << game::ClientOptionsHelpText();
    return 0;
  }
  base::Result<std::unique_ptr<game::GameSession>> started = game::GameClient::Start(clientOptions);
  if (!started) {
    std::cerr << "tierlands: " << started.Error().Message << "\n";
    return 2;
  }
  // The session lives as long as the player plays: longer than the app that runs it.
  game::GameSession& session = *started.Value();
  // Headless is asked first: with both --headless and --render given, the script is played and no
  // picture is made.
  if (options.Headless) return RunHeadless(options, session);
  if (options.Render) return RunRender(options, session);
  return RunWindow(options, session);
}
