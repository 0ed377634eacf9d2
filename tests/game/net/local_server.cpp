/*
 * Runs the real server binary as a child process for tests. The constructor spawns it on port 0
 * and reads its stdout until the line naming the chosen port is complete; the destructor stops it
 * and collects its exit status. RecordGet runs the same binary a second time on the same data
 * folder, as a short-lived command whose output is the result.
 */
#include "tests/game/net/local_server.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace game::testing {

namespace {

// Generous: only a broken server takes this long, and the test then fails instead of hanging.
constexpr int StartWaitMilliseconds = 30000;

std::filesystem::path ServerBinary() { return std::filesystem::path(TIERLANDS_BIN_DIR) / "tierlands-server"; }

// Starts the server binary with arguments, its stdout on the returned descriptor.
pid_t Spawn(const std::vector<std::string>& arguments, int* stdoutRead) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  const std::string binary = ServerBinary().string();
  // The array points into binary and arguments, so both must outlive the posix_spawn call; a null
  // pointer has to end it.
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or the read loop in RecordGet would never see
  // the end of the output.
  close(pipeEnds[1]);
  // posix_spawn returns the error number itself, so any value but 0 is a failure.
  if (failed) {
    close(pipeEnds[0]);
    throw std::runtime_error("cannot start " + binary + " (build the tierlands-server target)");
  }
  *stdoutRead = pipeEnds[0];
  return pid;
}

}  // namespace

LocalServer::LocalServer() {
  // One server for a whole suite of tests, each with new devices, all from one address: the first-contact
  // limit (tested with the server) would refuse the suite's later devices.
  Pid = Spawn({"--listen", "127.0.0.1:0", "--data-dir", Data.Path().string(), "--access-log", "off", "--threads", "2",
               "--new-devices-per-address", "100000", "--new-devices-per-minute", "100000"},
              &Output);
  std::string printed;
  constexpr std::string_view Listening = "listening on 127.0.0.1:";
  while (printed.find(Listening) == std::string::npos || printed.find('\n', printed.find(Listening)) == std::string::npos) {
    pollfd ready{Output, POLLIN, 0};
    char chunk[256];
    // A timeout or a poll error counts as 0 bytes, the same as a server that closed its output,
    // and all of them end in the throw below.
    const ssize_t got = poll(&ready, 1, StartWaitMilliseconds) == 1 ? read(Output, chunk, sizeof chunk) : 0;
    if (got <= 0) {
      // The destructor will not run after the throw, so the child is ended, reaped and its pipe
      // closed here.
      kill(Pid, SIGKILL);
      waitpid(Pid, nullptr, 0);
      close(Output);
      throw std::runtime_error("tierlands-server did not start; it printed: " + printed);
    }
    printed.append(chunk, static_cast<size_t>(got));
  }
  // stoi stops at the first character that is not a digit, so later output does not matter.
  Port = std::stoi(printed.substr(printed.find(Listening) + Listening.size()));
}

LocalServer::~LocalServer() {
  if (Pid <= 0) return;
  kill(Pid, SIGTERM);
  int status = 0;
  // The wait ends before the member Data is destroyed, so the folder is not removed under a
  // running server.
  waitpid(Pid, &status, 0);
  close(Output);
}

std::string LocalServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port) + "/api/"; }

std::optional<std::string> LocalServer::RecordGet(const std::string& device) const {
  int out = -1;
  const pid_t pid = Spawn({"--data-dir", Data.Path().string(), "record", "get", device}, &out);
  std::string printed;
  char chunk[4096];
  // Output is drained before waitpid, since a child blocked on a full pipe would never exit.
  for (ssize_t got; (got = read(out, chunk, sizeof chunk)) > 0;) printed.append(chunk, static_cast<size_t>(got));
  close(out);
  int status = 0;
  waitpid(pid, &status, 0);
  // A signal or a non-zero exit code means no record, whatever was printed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r')) printed.pop_back();
  return printed;
}

}  // namespace game::testing
