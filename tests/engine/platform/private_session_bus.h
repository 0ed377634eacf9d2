// A session bus of the test's own (dbus-daemon on a socket in a temporary folder), so that what runs on it
// is known and nothing of the machine's own session is touched.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/engine/platform/child_process.h"

namespace engine::testing {

class PrivateSessionBus {
 public:
  explicit PrivateSessionBus(const std::filesystem::path& folder)
      : Address("unix:path=" + (folder / "bus").string()),
        Daemon({"dbus-daemon", "--session", "--nofork", "--address=" + Address}) {
    for (int attempt = 0; Daemon.Started() && attempt < 500 && !std::filesystem::exists(folder / "bus"); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Ready = Daemon.Started() && std::filesystem::exists(folder / "bus");
  }

  std::string Address;
  bool Ready = false;

 private:
  ChildProcess Daemon;
};

}  // namespace engine::testing
