#include "engine/platform/error_log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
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
  std::set<std::string, std::less<>> Secrets;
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

// One pass over the line as written: a mask put in is never searched again, so a secret that happens to
// match part of the mask (or of another secret's mask) cannot garble the line.
std::string Masked(std::string_view line, const std::set<std::string, std::less<>>& secrets) {
  if (secrets.empty()) return std::string(line);
  std::string masked;
  for (size_t at = 0; at < line.size();) {
    size_t longest = 0;
    for (const std::string& secret : secrets) {
      if (secret.size() > longest && line.substr(at, secret.size()) == secret) longest = secret.size();
    }
    if (longest > 0) {
      masked += "[secret]";
      at += longest;
    } else {
      masked += line[at++];
    }
  }
  return masked;
}
}  // namespace

void ErrorLog::Write(std::string_view text) {
  auto& state = State();
  std::lock_guard guard(state.Lock);
  std::string line = Masked(text, state.Secrets);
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

void ErrorLog::TreatAsSecret(std::string_view secret) {
  if (secret.size() < MinSecretLength) return;
  auto& state = State();
  std::lock_guard guard(state.Lock);
  state.Secrets.emplace(secret);
}

}  // namespace engine
