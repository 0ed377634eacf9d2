#include "engine/platform/url_hand_over.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "engine/platform/error_log.h"

extern char** environ;

namespace engine {

bool HandOverUrl(std::string_view url) {
  std::string program = "xdg-open";
  std::string argument(url);
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  int failure = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
  if (failure != 0) {
    ErrorLog::Write("Device: cannot start xdg-open to open a link: " + std::string(std::strerror(failure)));
    return false;
  }
  // The handler hands the link to the browser and exits; reap it so it does not linger as a zombie.
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
