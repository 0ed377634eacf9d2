// A real tierlands-server process on a free loopback port with its own data folder (SQLite records and the
// API key file it makes), for the web API client's tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/support/temp_folder.h"

namespace game::testing {

class LocalServer {
 public:
  // Starts the server and waits until it says which port it listens on; throws when it does not.
  LocalServer();
  // Stops it with SIGTERM and waits for it.
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  std::string BaseUrl() const;  // http://127.0.0.1:PORT/api/
  std::filesystem::path KeyFile() const { return Data.Path() / "api-key"; }
  // The stored save document of device, read by the operator command "record get"; none when it has none.
  std::optional<std::string> RecordGet(const std::string& device) const;

 private:
  tierlands::testing::TempFolder Data;
  pid_t Pid = -1;
  int Output = -1;  // the server's stdout, open while it runs so its last lines have somewhere to go
  int Port = 0;
};

}  // namespace game::testing
