/*
 * Opens a listening loopback socket and never accepts from it, so a client can connect and send
 * but waits in vain for an answer.
 */
#include "tests/game/net/silent_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace game::testing {

SilentListener::SilentListener() {
  // The kernel completes the connection from the listen queue; nobody ever reads the request.
  Listener = socket(AF_INET, SOCK_STREAM, 0);
  // The braces zero the port as well, which asks the kernel for a free one; getsockname reads it
  // back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (Listener < 0 || bind(Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(Listener, 16) != 0 || getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The destructor does not run after a throwing constructor.
    if (Listener >= 0) close(Listener);
    throw std::runtime_error("the silent listener cannot listen on 127.0.0.1");
  }
  Port = ntohs(address.sin_port);
}

SilentListener::~SilentListener() { close(Listener); }

std::string SilentListener::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port) + "/api/"; }

}  // namespace game::testing
