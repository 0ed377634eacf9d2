// Collects what the code under test writes to the error log, without echoing it to the test's output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/error_log.h"

namespace engine::testing {

class LogCapture {
 public:
  LogCapture() {
    ErrorLog::SetEchoToStderr(false);
    ErrorLog::TakeRecent();
  }
  ~LogCapture() { ErrorLog::SetEchoToStderr(true); }

  // The lines written since the last call (or since the capture began), joined by newlines.
  std::string Take() {
    std::string joined;
    for (const std::string& line : ErrorLog::TakeRecent()) joined += line + "\n";
    return joined;
  }
};

}  // namespace engine::testing
