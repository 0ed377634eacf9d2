// The client executable against a real server: its flags, the headless runner with the game's "dump record",
// "dump tutorial" and "dump companions", and a clear refusal of bad flags.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/records/player.h"
#include "game/records/save_document.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/server_process.h"

namespace game {
namespace {

// Runs the built client as a process of its own and judges it from outside: by its exit code, its
// standard output, and what the server has stored or logged. RunScript writes the script, adds the
// flags and hands the words to RunClient, which waits for the client's end; ExitCode stays -1
// unless a normal exit is seen. The client checks a script's expectations itself, so exit code 0
// stands for all of them, and the tests parse the dumps from Out. The SIGTERM test starts the
// client by fork instead, because it has to signal a client that is still running.
struct ClientRun {
  int ExitCode = -1;
  std::string Out;
};

// Runs the client with the words given (paths the test made itself, quoted for the shell), stderr dropped.
ClientRun RunClient(const std::vector<std::string>& words) {
  std::string command = (std::filesystem::path(TIERLANDS_BIN_DIR) / "tierlands").string();
  // Single quotes keep spaces and other shell characters literal, so a word must not hold a single
  // quote itself.
  for (const std::string& word : words) command += " '" + word + "'";
  command += " 2>/dev/null";
  ClientRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  // Reads to the end of the output before pclose, which closes the pipe and would lose whatever
  // was still to come. Only the bytes got in this round are appended, as the last one seldom fills
  // the buffer.
  for (size_t got; (got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.Out.append(buffer.data(), got);
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS brings back the 2.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class ClientExecutable : public ::testing::Test {
 protected:
  void SetUp() override {
    Server = std::make_unique<server::testing::ServerProcess>(ServerDir.Path(), std::vector<std::string>{"--access-log", "off"});
  }
  // The port is asked of the running server, so a test that replaces Server must do so before
  // calling this. The client reads its key from the server's own folder.
  std::vector<std::string> ClientFlags(const std::string& device) {
    return {"--server", "http://127.0.0.1:" + std::to_string(Server->Port()) + "/api/", "--api-key-file",
            (ServerDir.Path() / "api-key").string(), "--data-dir", ClientDir.Path().string(), "--device-id", device};
  }
  std::filesystem::path Script(const std::string& text) {
    const std::filesystem::path file = ClientDir.Path() / "script.txt";
    // The unnamed stream closes at the end of this statement, so the script is complete before the
    // client starts. The name is fixed: a second script replaces the first.
    std::ofstream(file) << text;
    return file;
  }
  // The client of device, headless, playing script; flags go before --headless.
  ClientRun RunScript(const std::string& device, const std::string& script, std::vector<std::string> flags = {}) {
    std::vector<std::string> words = ClientFlags(device);
    words.insert(words.end(), flags.begin(), flags.end());
    // The script's path has to follow --script directly, hence it is added last.
    for (const char* word : {"--headless", "--script"}) words.emplace_back(word);
    words.push_back(Script(script).string());
    return RunClient(words);
  }

  tierlands::testing::TempFolder ServerDir;
  tierlands::testing::TempFolder ClientDir;
  // Declared after the folders and so destroyed before them: the server is gone before the folder
  // it writes to.
  std::unique_ptr<server::testing::ServerProcess> Server;
};

TEST_F(ClientExecutable, DumpRecordPrintsTheNewPlayersSaveDocument) {
  const ClientRun run = RunScript("client-executable-1",
                                  "scene World\nwait startup\nframes 1\n"
                                  "expect text UICanvas/Header/Crowns/Text \"200\"\ndump record\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Out;
  // The dump is the script's only output, so all of it, less the trailing newlines, must read as
  // one document.
  std::string document = run.Out;
  while (!document.empty() && document.back() == '\n') document.pop_back();
  base::Result<Player> record = ReadSaveDocument(document);
  ASSERT_TRUE(record.Ok()) << record.Error().ToString() << "\n" << run.Out;
  EXPECT_EQ(record.Value().DeviceUniqueIdentifier, "client-executable-1");
  EXPECT_EQ(record.Value().Crowns, 200);
  EXPECT_EQ(record.Value().Dungeons.size(), 4u);
}

TEST_F(ClientExecutable, DevModeAndLanguageFlagsReachTheGame) {
  const ClientRun run = RunScript(
      "client-executable-2",
      "scene World\nwait startup\nframes 1\n"
      "expect text UICanvas/MenuBar/ShopButton/Label \"Boutique\"\ndump record\n",
      {"--dev-mode", "--language", "French"});
  ASSERT_EQ(run.ExitCode, 0) << "the menu bar is not in French";
  // Takes the first line, or the whole output if it has no newline.
  std::string document = run.Out.substr(0, run.Out.find('\n'));
  base::Result<Player> record = ReadSaveDocument(document);
  ASSERT_TRUE(record.Ok()) << record.Error().ToString();
  // Dev mode shows in the new record: 25,000 crowns, where the first test finds 200 without the
  // flag.
  EXPECT_EQ(record.Value().Crowns, 25000);
  EXPECT_EQ(record.Value().TutorialStep, 13);
}

TEST_F(ClientExecutable, WaitChecksLetsTheDailyRewardLandBeforeTheScriptGoesOn) {
  // The server grants the day's points only to a record it already keeps: this device has one.
  const std::string device = "client-executable-4";
  Player kept;
  kept.DeviceUniqueIdentifier = device;
  kept.TutorialStep = 13;
  const std::filesystem::path file = ServerDir.Path() / "kept.json";
  { std::ofstream(file) << WriteSaveDocument(kept); }
  // The record goes in through the server's own program, on the running server's data folder and
  // before the client starts, so start-up finds it already kept.
  const server::testing::ProgramRun put =
      server::testing::RunServerProgram({"--data-dir", ServerDir.Path().string(), "record", "put", device, file.string()});
  ASSERT_EQ(put.ExitCode, 0) << put.Err;

  const ClientRun run =
      RunScript(device, "scene World\nwait startup\nwait checks\n"
                        "expect text InfoPanelCanvas/InfoPanel/FullText \"Daily reward: +4 dungeon points!\"\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
}

TEST_F(ClientExecutable, WaitSavesLetsRefusedSavesShowTheOfflineMark) {
  // One save a second, bursts of three: five saves in the same second leave the last ones refused.
  Server = std::make_unique<server::testing::ServerProcess>(
      ServerDir.Path(), std::vector<std::string>{"--access-log", "off", "--save-rate", "1"});
  // The mark is checked as absent first, so that its showing at the end must come from the saves
  // in between.
  std::string script = "scene World\nwait startup\nwait checks\nexpect active UICanvas/Header/OfflineMark false\n";
  // Each pass brings the game to its next periodic save, due every 5 s of game time. The passes
  // take far less real time than that, and real time is what the server's rate counts.
  for (int save = 0; save < 5; ++save) script += "advance 5\nframes 1\n";
  // A refusal arrives as an answer, so the mark can be looked for only after "wait saves".
  const ClientRun run =
      RunScript("client-executable-5", script + "wait saves\nexpect active UICanvas/Header/OfflineMark true\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
}

TEST_F(ClientExecutable, DumpTutorialAndCompanionsFollowTheBookAndTheTavern) {
  const ClientRun run = RunScript("client-executable-3",
                                  "scene World\nwait startup\nframes 2\ndump tutorial\n"
                                  "press UICanvas/BookPanel/NextButtonWithStep\ndump tutorial\ndump companions\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Out;
  // Each dump is one line, in the script's order: the tutorial before the press, the tutorial
  // after it, then the companions. The press takes step 0 to step 1.
  std::istringstream lines(run.Out);
  std::string introduction, firstQuest, tavern;
  std::getline(lines, introduction);
  std::getline(lines, firstQuest);
  std::getline(lines, tavern);
  EXPECT_EQ(introduction,
            R"({"step":0,"rewardWaiting":false,"book":"open","page":"introduction","buttons":{"book":true,)"
            R"("bookOk":false,"next":false,"nextWithStep":true,"achievements":false},)"
            R"("marker":"UICanvas/BookPanel/NextButtonWithStep"})");
  EXPECT_EQ(firstQuest,
            R"({"step":1,"rewardWaiting":false,"book":"open","page":"quest","buttons":{"book":true,)"
            R"("bookOk":false,"next":false,"nextWithStep":false,"achievements":false},)"
            R"("marker":"UICanvas/BookPanel/CloseButton"})")
      << "the book covers the first quest's city: its close button leads there";
  // The time in "renewalIn" changes from run to run, so only the text before it and the end of the
  // line are compared; rfind from position 0 finds the text at the very start or not at all.
  EXPECT_EQ(tavern.rfind(R"({"city":null,"locked":true,"maxPowerReached":0,"renewalIn":)", 0), 0u) << tavern;
  EXPECT_EQ(tavern.substr(tavern.size() - std::string(R"(,"companions":[]})").size()), R"(,"companions":[]})");
}

// The saves the server's access log holds, once the log has been written out (every 200 ms).
size_t SavesInAccessLog(const std::filesystem::path& log) {
  // Three of the log's writing rounds, so that a save just answered is in the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  std::ifstream in(log);
  size_t saves = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"POST\"") != std::string::npos && line.find("/save") != std::string::npos) ++saves;
  return saves;
}

// SIGTERM to the game's window (SDL turns it into the quit a closed window sends): the game sends its last save
// before it goes, while its window goes on drawing, and exits normally within the bound.
TEST_F(ClientExecutable, SigtermSendsALastSaveBeforeTheWindowCloses) {
  // The fixture's server keeps no access log, and this test counts saves in one.
  const std::filesystem::path log = ServerDir.Path() / "access.log";
  Server = std::make_unique<server::testing::ServerProcess>(ServerDir.Path(),
                                                            std::vector<std::string>{"--access-log", log.string()});
  const std::string device = "client-executable-6";
  // The full path, since execv does not search the PATH.
  std::vector<std::string> words{(std::filesystem::path(TIERLANDS_BIN_DIR) / "tierlands").string()};
  for (std::string& word : ClientFlags(device)) words.push_back(std::move(word));
  for (const char* word : {"--scene", "World"}) words.emplace_back(word);
  const pid_t client = fork();
  ASSERT_GE(client, 0);
  // The child must not return into the test: it either becomes the client or leaves by _exit,
  // which skips the exit handlers and unwritten buffers it inherited. The 127 then shows up below
  // as a failed exit.
  if (client == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a real window loop, with no display
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    // execv wants a list that ends in a null pointer. The pointers lead into words, which must not
    // change until the call.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // Start-up's first save: the server then holds the record.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Only noted here and asserted after waitpid, so that a start-up that failed does not leave a
  // client running behind the test.
  bool stored = false;
  while (!stored && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stored = server::testing::RunServerProgram({"--data-dir", ServerDir.Path().string(), "record", "get", device})
                 .ExitCode == 0;
  }
  // Counted before the signal, so that start-up's saves are not taken for the last one.
  const size_t before = SavesInAccessLog(log);
  const auto signalled = std::chrono::steady_clock::now();
  kill(client, SIGTERM);
  int status = 0;
  waitpid(client, &status, 0);
  const auto closing = std::chrono::steady_clock::now() - signalled;
  ASSERT_TRUE(stored) << "the game never saved its start-up";
  // A client simply killed by the signal would fail WIFEXITED; it has to catch the signal and
  // leave with 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_LT(closing, std::chrono::seconds(4)) << "the last save waits 2 s at most";
  Server.reset();  // the access log is written out
  EXPECT_EQ(SavesInAccessLog(log), before + 1) << "one last save after SIGTERM";
}

TEST_F(ClientExecutable, BadFlagsAreRefusedBeforeAnythingStarts) {
  // One case for each kind of mistake: a value that is not accepted, a flag without its value, and
  // an unknown flag.
  for (const std::vector<std::string>& words : {std::vector<std::string>{"--language", "German"},
                                                std::vector<std::string>{"--server"},
                                                std::vector<std::string>{"--no-such-flag"}}) {
    SCOPED_TRACE(words.front());
    EXPECT_EQ(RunClient(words).ExitCode, 2);
  }
}

}  // namespace
}  // namespace game
