#include "tests/server/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace server::testing {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);
  return ntohs(address.sin_port);
}

namespace {

std::vector<char*> Argv(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

// The child's environment: the caller's, without TIERLANDS_ settings that would change what it does.
// Built before fork: between fork and exec a child of a threaded process may only make plain system calls.
std::vector<std::string> ServerEnvironment() {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    if (!text.starts_with("TIERLANDS_") || text.starts_with("TIERLANDS_TESTING=")) kept.emplace_back(text);
  }
  return kept;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::filesystem::path ServerBinary() { return std::filesystem::path(TIERLANDS_BIN_DIR) / "tierlands-server"; }

std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(TIERLANDS_TEST_FIXTURES) / "server" / name;
}

ProgramRun RunServerProgram(const std::vector<std::string>& arguments) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> words{ServerBinary().string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  auto argv = Argv(words);
  auto environment = ServerEnvironment();
  auto envp = Argv(environment);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  ProgramRun run;
  // Drain stderr on a thread so a chatty program cannot fill one pipe while we read the other.
  std::thread errReader([&] { run.Err = ReadAll(err[0]); });
  run.Out = ReadAll(out[0]);
  errReader.join();
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.ExitCode = ExitCodeOf(status);
  return run;
}

ServerProcess::ServerProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extra)
    : DataDir(dataDir) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> words{ServerBinary().string(), "--listen", "127.0.0.1:0", "--data-dir",
                                 dataDir.string(), "--catalogue", Fixture("catalogue.json").string()};
  words.insert(words.end(), extra.begin(), extra.end());
  auto argv = Argv(words);
  auto environment = ServerEnvironment();
  auto envp = Argv(environment);
  Pid = fork();
  if (Pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  // Wait for "listening on 127.0.0.1:PORT" (a sanitized build may take a while to start).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const std::string marker = "listening on 127.0.0.1:";
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{out[0], POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    StartOutput.append(buffer, static_cast<size_t>(got));
    const size_t at = StartOutput.find(marker);
    if (at != std::string::npos && StartOutput.find('\n', at) != std::string::npos) {
      ListenPort = std::stoi(StartOutput.substr(at + marker.size()));
      break;
    }
  }
  // Keep draining stdout, so the server never blocks on a full pipe.
  std::thread([fd = out[0]] {
    char buffer[512];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
    close(fd);
  }).detach();
  if (ListenPort == 0) {
    StopWith(SIGKILL);
    throw std::runtime_error("tierlands-server did not start; it printed: " + StartOutput);
  }
}

ServerProcess::~ServerProcess() {
  if (Pid <= 0) return;
  // A server that found a fault in itself on the way (a sanitizer's report: a data race in the thread build)
  // exits with a failure status even when every answer was right.
  EXPECT_EQ(StopWith(SIGTERM), 0) << "tierlands-server did not stop cleanly on SIGTERM";
}

std::string ServerProcess::ApiKey() const {
  std::ifstream in(DataDir / "api-key");
  std::string key;
  std::getline(in, key);
  return key;
}

int ServerProcess::StopWith(int signal) {
  if (Pid <= 0) return -1;
  kill(Pid, signal);
  int status = 0;
  // Bounded: a server that ignores SIGTERM for 20 s is killed, and the test sees 128 + SIGKILL.
  for (int i = 0; i < 200; ++i) {
    if (waitpid(Pid, &status, WNOHANG) == Pid) {
      Pid = -1;
      return ExitCodeOf(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(Pid, SIGKILL);
  waitpid(Pid, &status, 0);
  Pid = -1;
  return ExitCodeOf(status);
}

}  // namespace server::testing
