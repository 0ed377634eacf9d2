// The platform's error log: every line goes to stderr, to the log file once one is opened, and to a list
// that the headless runner's "log" command and the tests read. Never write a secret here; as a second line of
// defence, every value registered with TreatAsSecret is masked wherever it appears in a line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ErrorLog {
 public:
  static void Write(std::string_view line);
  // The lines written since the last call, oldest first.
  static std::vector<std::string> TakeRecent();
  // Also append every line to this file, rotated when it grows past a size limit.
  static void OpenFile(const std::filesystem::path& file);
  // Stop echoing to stderr (the tests read TakeRecent instead).
  static void SetEchoToStderr(bool echo);
  // From now on "[secret]" stands in every line for each occurrence of secret (the credential stores register
  // every value they hold). Values shorter than MinSecretLength are not masked: they would blank ordinary words.
  static void TreatAsSecret(std::string_view secret);
  static constexpr size_t MinSecretLength = 6;
};

}  // namespace engine
