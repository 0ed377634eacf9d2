#include "engine/platform/error_log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <utility>

namespace engine {

namespace {
// The log file is rotated once it passes this size: the current file becomes ".1", replacing the older one.
constexpr std::uintmax_t MaxLogFileBytes = 1 << 20;
// Lines kept for TakeRecent; a game that never asks keeps only the newest.
constexpr size_t MaxRecentLines = 1000;

struct LogState {
  std::mutex Lock;  // the server and curl callbacks may log from other threads
  std::vector<std::string> Recent;
  std::filesystem::path File;
  bool Echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

void AppendToFile(const std::filesystem::path& file, std::string_view line) {
  std::error_code ignored;
  if (std::filesystem::file_size(file, ignored) > MaxLogFileBytes) {
    std::filesystem::rename(file, file.string() + ".1", ignored);
  }
  std::ofstream out(file, std::ios::app);
  out << line << '\n';
}
}  // namespace

void ErrorLog::Write(std::string_view line) {
  auto& state = State();
  std::lock_guard guard(state.Lock);
  if (state.Echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (!state.File.empty()) AppendToFile(state.File, line);
  if (state.Recent.size() >= MaxRecentLines) state.Recent.erase(state.Recent.begin());
  state.Recent.emplace_back(line);
}

std::vector<std::string> ErrorLog::TakeRecent() {
  auto& state = State();
  std::lock_guard guard(state.Lock);
  return std::exchange(state.Recent, {});
}

void ErrorLog::OpenFile(const std::filesystem::path& file) {
  auto& state = State();
  std::lock_guard guard(state.Lock);
  state.File = file;
}

void ErrorLog::SetEchoToStderr(bool echo) {
  auto& state = State();
  std::lock_guard guard(state.Lock);
  state.Echo = echo;
}

}  // namespace engine
