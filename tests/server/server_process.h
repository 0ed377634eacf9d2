// A real tierlands-server process on a free loopback port, with its own data dir, for the tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace server::testing {

// What a finished run of the executable printed and returned.
struct ProgramRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

std::filesystem::path ServerBinary();
std::filesystem::path Fixture(const std::string& name);

// A file's whole text, "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// A loopback port free at the moment of asking, for a peer that takes no port 0 (PostgreSQL, Prometheus).
int FreePort();

// Runs the executable to completion with these arguments (for operator commands and start failures).
ProgramRun RunServerProgram(const std::vector<std::string>& arguments);

class ServerProcess {
 public:
  // Starts the server with --listen 127.0.0.1:0 --data-dir dataDir --catalogue <fixture> and the extra
  // arguments, and waits until it prints the port it listens on. Fails the test (throws) if it does not.
  ServerProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {});
  // Stops it with SIGTERM (SIGKILL if it does not stop) unless already stopped; the test fails when it does not
  // exit with status 0.
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return ListenPort; }
  pid_t ProcessId() const { return Pid; }
  std::string ApiKey() const;
  // Sends the signal and waits for the process; returns its exit code, or 128 + the signal that ended it.
  int StopWith(int signal);
  // What the server printed on stdout before it began listening.
  const std::string& Banner() const { return StartOutput; }

 private:
  std::filesystem::path DataDir;
  pid_t Pid = -1;
  int ListenPort = 0;
  std::string StartOutput;
};

}  // namespace server::testing
