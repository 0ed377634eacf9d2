// A program a test starts and stops: spawned without a shell, optionally fed a text on its standard input,
// stopped (SIGTERM) and reaped when the test ends.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace engine::testing {

class ChildProcess {
 public:
  explicit ChildProcess(std::vector<std::string> arguments, const std::string& input = "") {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    if (::posix_spawnp(&Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) Pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    if (Pid != 0 && !input.empty()) {
      ssize_t ignored = ::write(pipeEnds[1], input.data(), input.size());
      (void)ignored;
    }
    ::close(pipeEnds[1]);
  }
  ~ChildProcess() {
    if (Pid == 0) return;
    ::kill(Pid, SIGTERM);
    ::waitpid(Pid, nullptr, 0);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return Pid != 0; }

 private:
  pid_t Pid = 0;
};

}  // namespace engine::testing
