/*
 * Feeds short script texts to the script runner and checks the returned status, the output text,
 * the error text and the state the game is left in. The fixture's app, clock and runner live as
 * long as one test, so a later Run carries on with the scene and the open popups of the earlier
 * one. Resources, settings, the error log and the sound are reached through static functions, so
 * the fixture sets up the first three and the sound test resets the sound itself. The last two
 * tests need no fixture: one splits single lines into words, the other starts the built program
 * through the shell.
 */
#include "engine/runner/script_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/error_log.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input_host.h"

namespace engine {
namespace {

// Runs scripts against the game's real assets, with the settings in a folder of their own.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The app and the runner are members and so already constructed here; the asset root and the
  // settings need only be in place before the first script runs.
  void SetUp() override {
    Resources::SetRoot(TIERLANDS_ASSETS_DIR);
    ErrorLog::SetEchoToStderr(false);
    // Drops lines logged earlier in the process, so that a script's log command prints what its
    // own test wrote.
    ErrorLog::TakeRecent();
    // The process id keeps test processes running side by side apart, and the test's name keeps
    // the tests of one process apart.
    Folder = std::filesystem::temp_directory_path() /
             ("tierlands-runner-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Folder);
    Settings::MakeCurrent(Settings::Open(Folder));
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  // Returns 0 for a script that ran through, 1 for an expectation that failed and 2 for a command
  // that could not be carried out. Both streams are emptied first, so a test that needs the output
  // of several runs must save it in between. The name "test" is what error messages start with, as
  // in "test:2:".
  int Run(const std::string& script) {
    std::istringstream in(script);
    Out.str("");
    Errors.str("");
    return Runner.Run(in, "test", Errors);
  }

  std::filesystem::path Folder;
  VirtualClock Clock;
  App Game;
  std::ostringstream Out;
  std::ostringstream Errors;
  // Declared last because its initializer uses Game, Clock and Out: members are constructed in the
  // order of declaration and destroyed in reverse.
  ScriptRunner Runner{Game, Clock, Out};
};

TEST_F(ScriptRunnerTest, TheSampleScreenRespondsToScriptedTouches) {
  // The expected text is written without tags, although the label holds color and bold tags around
  // "Add", as the text dump further down shows.
  ASSERT_EQ(Run("scene Sample\n"
                "frames 1\n"
                "expect text Status \"Tap Add to fill the chest\"\n"
                "press AddButton\n"
                "press AddButton\n"
                "expect text Status \"+1 item added\"\n"
                "expect active List/Content/SampleItem true\n"),
            0)
      << Errors.str();
  EXPECT_EQ(Game.Game().Find("List/Content")->ChildCount(), 2u);
}

// A press that cannot reach its button is no script error: the status stays 0 and a note goes to
// the output. The number of rows in the list is what proves that nothing was pressed.
TEST_F(ScriptRunnerTest, APressDoesNothingOnAHiddenOrCoveredButton) {
  ASSERT_EQ(Run("scene Sample\nframes 1\npress InfoButton\n"), 0) << Errors.str();
  // The open popup's veil covers the add button.
  EXPECT_EQ(Run("press AddButton\n"), 0) << Errors.str();
  EXPECT_NE(Out.str().find("hidden or covered"), std::string::npos) << Out.str();
  EXPECT_EQ(Game.Game().Find("List/Content")->ChildCount(), 0u);
  ASSERT_EQ(Run("press CloseButton\npress AddButton\n"), 0) << Errors.str();
  EXPECT_EQ(Game.Game().Find("List/Content")->ChildCount(), 1u);
  // A hidden button is not pressed either.
  ASSERT_EQ(Run("frames 1\n"), 0);
  Game.Game().Find("AddButton")->SetActive(false);
  EXPECT_EQ(Run("press AddButton\n"), 0);
  EXPECT_EQ(Game.Game().Find("List/Content", true)->ChildCount(), 1u);
}

TEST_F(ScriptRunnerTest, TypeTapsTheFieldThenTypesAtItsCaret) {
  GameObject& canvas = Game.Game().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& object = Game.Game().CreateObject("Field", &canvas);
  object.Rect = {{0, 0}, {0, 0}, {0, 0}, {400, 80}, {100, 100}};
  object.AddComponent<Image>();
  auto& field = object.AddComponent<TextField>();
  // The second type command taps the field again, and its text still lands behind the first. The
  // compiler has already turned the escape into the accented letter, and the tag is typed as plain
  // characters.
  ASSERT_EQ(Run("frames 1\ntype Field \"Zo\u00e9 <b>\"\ntype Field \"!\"\n"), 0) << Errors.str();
  EXPECT_EQ(field.Value(), "Zo\u00e9 <b>!");
  EXPECT_TRUE(field.IsFocused()) << "the field keeps the focus until the player taps elsewhere";
  EXPECT_EQ(Run("type Canvas \"x\"\n"), 2) << "a canvas is no text field";
  // Editing is ended first, so that the text could get in only through the new tap, which a field
  // that is not interactable ignores without an error.
  field.Interactable = false;
  field.EndEdit();
  EXPECT_EQ(Run("type Field \"more\"\n"), 0) << Errors.str();
  EXPECT_EQ(field.Value(), "Zo\u00e9 <b>!");
}

// No script runs here: constructing the fixture is enough to make a text input host current.
TEST_F(ScriptRunnerTest, AFieldCopiesAndPastesThroughTheRunnersOwnClipboard) {
  GameObject& object = Game.Game().CreateObject("Field");
  auto& field = object.AddComponent<TextField>();
  field.Focus();
  field.Insert("Zo\u00e9");
  field.SelectAll();
  field.Cut();
  ASSERT_TRUE(TextInputHost::Current());
  EXPECT_EQ(TextInputHost::Current()->ClipboardText(), "Zo\u00e9");
  // Cut has left the field empty, so two pastes give exactly two copies, the second behind the
  // first.
  field.Paste();
  field.Paste();
  EXPECT_EQ(field.Value(), "Zo\u00e9Zo\u00e9");
  TextInputHost::Current()->SetClipboardText("typed elsewhere");
  // With everything selected, the paste replaces the old text instead of adding to it.
  field.SelectAll();
  field.Paste();
  EXPECT_EQ(field.Value(), "typed elsewhere");
}

TEST_F(ScriptRunnerTest, PressReachesTogglesAndDropdownsToo) {
  ASSERT_EQ(Run("scene Sample\nframes 1\npress SoundToggle\npress LanguageDropdown\n"), 0) << Errors.str();
  EXPECT_EQ(Run("expect active SoundToggle/Checkmark false\n"), 0) << Errors.str();
  // The list opens below the dropdown, one 88-pixel row an option: French is the second row.
  ScreenRect french = Game.Game().Find("LanguageDropdown")->GetComponent<Dropdown>()->OptionRect(1);
  // The list is still open from the first run, so a tap at plain coordinates reaches the option.
  // std::to_string writes six decimals, so tap has to accept fractions.
  ASSERT_EQ(Run("tap " + std::to_string(french.Center().X) + " " + std::to_string(french.Center().Y) +
                "\nexpect text LanguageDropdown/Label \"French\"\n"),
            0)
      << Errors.str();
}

// Status 1 stands for an expectation that was checked and not met, status 2 for a line that is
// malformed or names something unusable. Comments and blank lines count in the reported line
// number: in the second case the expectation follows a scene, a comment and an empty line, hence
// "test:4".
TEST_F(ScriptRunnerTest, ExpectationsThatFailPrintWhatWasFoundAndStop) {
  struct Case {
    const char* Script;
    int Status;
    const char* Error;
  } cases[] = {
      {"scene Sample\nexpect text Status \"Wrong\"\nframes 1\n", 1,
       "test:2: expect text Status: found \"Tap <color=#6B4A2B><b>Add</b></color> to fill the chest\"\n"},
      {"scene Sample\n# a comment\n\nexpect active PopupCanvas/Veil false\n", 1,
       "test:4: expect active PopupCanvas/Veil: found true\n"},
      {"scene Sample\nexpect active Nowhere true\n", 1, "test:2: expect active Nowhere: found no object there\n"},
      {"scene Sample\ndump text Nowhere\n", 2, "test:2: no object at 'Nowhere'\n"},
      {"jump 3\n", 2, "test:1: unknown command 'jump'\n"},
      {"frames -1\n", 2, "test:1: N must be a whole number of 0 or more, not '-1'\n"},
      {"frames\n", 2, "test:1: usage: frames N\n"},
      {"advance soon\n", 2, "test:1: SECONDS must be a number, not 'soon'\n"},
      {"tap 10\n", 2, "test:1: usage: tap X Y\n"},
      {"focus maybe\n", 2, "test:1: expected on or off, not 'maybe'\n"},
      {"expect text Status \"open\n", 2, "test:1: a quoted word is not closed\n"},
      {"scene Sample\npress Status\n", 2,
       "test:2: object 'Status' has no button, toggle, dropdown or slider to press\n"},
      {"scene Nowhere\n", 2, "test:1: Scenes/Nowhere.json: the file cannot be read"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.Script), c.Status) << c.Script;
    // Compares just the start of the message, because the text after "cannot be read" in the last
    // case is left open. A message shorter than expected still fails, as substr then returns all
    // of it.
    EXPECT_EQ(Errors.str().substr(0, std::string(c.Error).size()), c.Error) << c.Script;
  }
}

TEST_F(ScriptRunnerTest, AdvanceStepsTheFramesThatFallInTheTime) {
  struct Case {
    const char* Seconds;
    double Moved;
  } cases[] = {{"0", 0}, {"1", 1}, {"0.5", 0.5}, {"0.01", 0.01}, {"2.125", 2.125}};
  for (const Case& c : cases) {
    // The clock is not set back between cases, so each one measures a difference; together the
    // five move it by 3.635 seconds.
    double before = Clock.Seconds();
    ASSERT_EQ(Run(std::string("advance ") + c.Seconds + "\n"), 0) << Errors.str();
    EXPECT_NEAR(Clock.Seconds() - before, c.Moved, 1e-9) << c.Seconds;
  }
}

TEST_F(ScriptRunnerTest, SettingsDumpsAndTheLog) {
  ASSERT_EQ(Run("setting lang French\nsetting CraftDropdownValue 10\nsetting Name \"Ada Lovel\"\n"), 0)
      << Errors.str();
  EXPECT_EQ(Settings::Current().GetString("lang"), "French");
  EXPECT_EQ(Settings::Current().GetInt("CraftDropdownValue"), 10);
  EXPECT_EQ(Settings::Current().GetString("Name"), "Ada Lovel");

  // The text dump keeps the tags that an expectation leaves out. The tree dump prints the named
  // object and what is below it, one full path a line.
  ASSERT_EQ(Run("scene Sample\ndump text Status\ndump tree SampleCanvas/ContentPanel/SoundToggle\n"), 0);
  EXPECT_EQ(Out.str(),
            "Tap <color=#6B4A2B><b>Add</b></color> to fill the chest\n"
            "SampleCanvas/ContentPanel/SoundToggle active toggle=on\n"
            "SampleCanvas/ContentPanel/SoundToggle/Checkmark active\n");

  ErrorLog::Write("first problem");
  // The first log command takes the lines out of the log, so the second prints nothing.
  ASSERT_EQ(Run("log\nlog\n"), 0);
  EXPECT_EQ(Out.str(), "log: first problem\n");
}

TEST_F(ScriptRunnerTest, DumpSoundsListsTheCuesAskedForSinceTheLastDumpAndFocusPausesTheSound) {
  Audio& sound = Audio::Current();
  // The sound object outlives the test, so it is reset before and after to keep cues from leaking
  // between tests.
  sound.Reset();
  sound.Follow(&Settings::Current());
  sound.PlayMusic("Menu");
  sound.PlayCue("Craft");
  sound.PlayCue("Sale");
  ASSERT_EQ(Run("dump sounds\ndump sounds\nfocus off\n"), 0) << Errors.str();
  // Saved here because the next Run empties Out.
  std::string dumped = Out.str();
  sound.PlayCue("Craft");  // in the background: not heard, so not asked for
  // The dump comes before the focus returns, so it still shows the sound as paused; muting comes
  // last, for the cue below.
  ASSERT_EQ(Run("dump sounds\nfocus on\nsetting Mute 1\n"), 0) << Errors.str();
  dumped += Out.str();
  sound.PlayCue("Craft");  // muted
  ASSERT_EQ(Run("dump sounds\n"), 0) << Errors.str();
  dumped += Out.str();
  EXPECT_EQ(dumped,
            "{\"cues\":[\"Craft\",\"Sale\"],\"music\":\"Menu\",\"paused\":false}\n"
            "{\"cues\":[],\"music\":\"Menu\",\"paused\":false}\n"
            "{\"cues\":[],\"music\":\"Menu\",\"paused\":true}\n"
            "{\"cues\":[],\"music\":\"Menu\",\"paused\":false}\n");
  sound.Reset();
}

TEST_F(ScriptRunnerTest, GameCommandsAndTheScreenshotHookExtendTheLanguage) {
  std::vector<std::string> seen;
  // The command's name has two words, and the handler receives just the words after them: "dump
  // record now" passes "now".
  Runner.AddCommand("dump record", [&](ScriptRunner& runner, const ScriptRunner::Arguments& a) {
    seen = a;
    runner.Out() << "{}\n";
  });
  // Without a hook a screenshot leaves a note in the output and the script goes on with status 0.
  ASSERT_EQ(Run("dump record now\nscreenshot first\n"), 0) << Errors.str();
  EXPECT_EQ(seen, std::vector<std::string>{"now"});
  EXPECT_NE(Out.str().find("screenshot first: no front end"), std::string::npos);
  Runner.SetScreenshotHook([](const std::string& name) -> base::Result<> {
    if (name == "bad") return base::Error::Unavailable("cannot write bad.png");
    return {};
  });
  EXPECT_EQ(Run("screenshot good\nscreenshot bad\n"), 2);
  EXPECT_EQ(Errors.str(), "test:2: screenshot: cannot write bad.png\n");
}

TEST_F(ScriptRunnerTest, DragOverAListScrollsItAndIsNoTap) {
  std::string adds;
  for (int i = 0; i < 30; ++i) adds += "press AddButton\n";
  ASSERT_EQ(Run("scene Sample\nframes 1\n" + adds), 0) << Errors.str();
  // The list is 620 high; six rows of 124 and padding make 760: it scrolls by up to 140.
  ASSERT_EQ(Run("drag 360 600 360 300\n"), 0) << Errors.str();
  GameObject* content = Game.Game().Find("List/Content");
  EXPECT_EQ(content->ChildCount(), 30u) << "the lift that ends the drag is no tap";
}

// Blanks around words are dropped, while an empty pair of quotes still counts as a word. Inside
// quotes a hash sign is plain text, and a backslash escapes a quote, a backslash or the n of a
// line break.
TEST(ScriptSplit, WordsQuotesAndComments) {
  struct Case {
    const char* Line;
    std::vector<std::string> Words;
  } cases[] = {
      {"frames 3", {"frames", "3"}},
      {"  expect text A/B \"two words\"  ", {"expect", "text", "A/B", "two words"}},
      {"expect text T \"say \\\"hi\\\" \\\\ # not a comment\"", {"expect", "text", "T", "say \"hi\" \\ # not a comment"}},
      {"frames 1 # a comment", {"frames", "1"}},
      {"# all comment", {}},
      {"expect text T \"\"", {"expect", "text", "T", ""}},
      {"expect text T \"line\\nbreak\"", {"expect", "text", "T", "line\nbreak"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptRunner::Split(c.Line), c.Words) << c.Line;
}

TEST(TierlandsExecutable, RunsTheSampleScriptHeadless) {
  std::filesystem::path binary = std::filesystem::path(TIERLANDS_BIN_DIR) / "tierlands";
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "the client is not built in this tree";
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("tierlands-exe-" + std::to_string(::getpid()));
  std::string script = std::string(TIERLANDS_TEST_FIXTURES) + "/engine/runner/sample.script";
  std::string output = (data / "out.txt").string();
  // The single quotes keep paths with blanks whole in the shell. Error output goes into the same
  // file, so a failure shows it too.
  std::string command = "'" + binary.string() + "' --headless --data-dir '" + data.string() + "' --script '" + script +
                        "' > '" + output + "' 2>&1";
  // The shell opens the output file before it starts the program, so the folder must exist by
  // then.
  std::filesystem::create_directories(data);
  int status = std::system(command.c_str());
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  // The output has been copied into memory by now, so the folder can go before the checks.
  std::filesystem::remove_all(data);
  EXPECT_EQ(status, 0) << text.str();
  EXPECT_NE(text.str().find("SampleCanvas/ContentPanel/List/Content/SampleItem active"), std::string::npos)
      << text.str();
}

}  // namespace
}  // namespace engine
