// Running the server as a service: the systemd unit of deploy/ passes systemd's own checks (no running
// systemd needed), and the access log goes to standard output, the journal under systemd, as JSON lines.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/game/support/service_skip.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/http_client.h"
#include "tests/server/server_process.h"

namespace server::testing {
namespace {

using tierlands::testing::TempFolder;

// A shell command's exit status and what it printed on both outputs.
ProgramRun Shell(const std::string& command) {
  ProgramRun run;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) run.Out += buffer;
  const int status = pipe ? pclose(pipe) : -1;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::filesystem::path SourceRoot() { return std::filesystem::path(TIERLANDS_TEST_FIXTURES).parent_path().parent_path(); }

// The unit as an operator installs it, but starting the executable this build made (systemd checks that
// ExecStart names one).
std::filesystem::path UnitStartingThisBuild(const TempFolder& folder) {
  std::string unit = ReadFile(SourceRoot() / "deploy/tierlands-server.service");
  const std::string installed = "ExecStart=/usr/local/bin/tierlands-server";
  const size_t at = unit.find(installed);
  if (at != std::string::npos) unit.replace(at, installed.size(), "ExecStart=" + ServerBinary().string());
  return folder.Write("tierlands-server.service", unit);
}

TEST(ServiceUnit, PassesSystemdsChecksAndKeepsItsSandbox) {
  if (Shell("command -v systemd-analyze").ExitCode != 0) {
    TIERLANDS_SKIP_WITHOUT_SERVICE("systemd-analyze is missing (Debian: systemd)");
  }
  TempFolder folder;
  const auto unit = UnitStartingThisBuild(folder);
  const auto verify = Shell("systemd-analyze verify --man=no '" + unit.string() + "'");
  EXPECT_EQ(verify.ExitCode, 0) << verify.Out;
  EXPECT_EQ(verify.Out, "") << "a warning is a setting systemd ignores";
  // systemd's own score of what the service may still do, 0 (nothing) to 10; the unit scores 1.5.
  const auto security = Shell("systemd-analyze security --offline=yes --threshold=20 --no-pager '" + unit.string() + "'");
  EXPECT_EQ(security.ExitCode, 0) << "the sandbox was loosened:\n" << security.Out;
}

// The server with its outputs in files, as systemd gives them to the journal.
struct Outputs {
  std::string Out;
  std::string Err;
};

Outputs ServeOneRequest(const TempFolder& folder, const std::vector<std::string>& extra) {
  const auto out = folder / "stdout";
  const auto err = folder / "stderr";
  std::vector<std::string> words{ServerBinary().string(), "--listen", "127.0.0.1:0", "--data-dir",
                                 (folder / "data").string(), "--catalogue", Fixture("catalogue.json").string()};
  words.insert(words.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(err.c_str(), "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  const std::string marker = "listening on 127.0.0.1:";
  int port = 0;
  for (int wait = 0; wait < 300 && port == 0; ++wait) {
    const std::string printed = ReadFile(out);
    const size_t at = printed.find(marker);
    if (at != std::string::npos && printed.find('\n', at) != std::string::npos) {
      port = std::stoi(printed.substr(at + marker.size()));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  if (port != 0) HttpClient(port).Send("GET", "/healthz");
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_NE(port, 0) << "the server did not start: " << ReadFile(err);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(err);
  return {ReadFile(out), ReadFile(err)};
}

TEST(ServiceUnit, TheAccessLogGoesToStandardOutputAsJsonLinesUnlessOff) {
  const std::string line = "\"method\":\"GET\",\"route\":\"healthz\",\"status\":200";
  {
    TempFolder folder;
    const auto printed = ServeOneRequest(folder, {});
    EXPECT_NE(printed.Out.find(line), std::string::npos) << printed.Out;
    const size_t begins = printed.Out.rfind("\n{\"time\":\"", printed.Out.find(line));
    ASSERT_NE(begins, std::string::npos) << "a line of its own: " << printed.Out;
    EXPECT_EQ(printed.Out.substr(printed.Out.find('\n', begins + 1) - 1, 2), "}\n") << printed.Out;
    EXPECT_EQ(printed.Err.find("\"route\""), std::string::npos) << "standard error is for errors: " << printed.Err;
  }
  {
    TempFolder folder;
    const auto printed = ServeOneRequest(folder, {"--access-log", "off"});
    EXPECT_EQ(printed.Out.find("\"route\""), std::string::npos) << printed.Out;
    EXPECT_EQ(printed.Err.find("\"route\""), std::string::npos) << printed.Err;
  }
}

}  // namespace
}  // namespace server::testing
