/*
 * A background thread accepts loopback connections one at a time, reads each request to its end,
 * records it, sends the current answer and closes the connection. The test's thread changes the
 * answer and reads the recorded requests meanwhile, so both are guarded by Lock. The socket is
 * already listening when the constructor returns, so a client may connect at once, and the
 * destructor ends the thread before it closes the socket.
 */
#include "tests/game/net/canned_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace game::testing {

namespace {

// The longest an idle serving thread waits before it looks at Stopping again, and so roughly what
// the destructor waits for it.
constexpr int StopCheckMilliseconds = 20;

// The casts matter: std::tolower is undefined for a negative char other than EOF.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Where a body without end stops after all, so a client that takes it all still finishes.
constexpr size_t EndlessBodyEnd = 64 << 20;

// False when the client hung up first.
bool SendAll(int connection, std::string_view bytes) {
  // send may take only part of the bytes, so the rest is offered again until none is left.
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE and
    // by default end the test process.
    const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

}  // namespace

// When a header was sent more than once, the first one is given.
std::optional<std::string> ReceivedRequest::Header(std::string_view name) const {
  const auto found = std::ranges::find_if(Headers, [name](const HttpHeader& header) { return SameName(header.first, name); });
  if (found == Headers.end()) return std::nullopt;
  return found->second;
}

CannedResponder::CannedResponder(CannedAnswer answer) : Answer(std::move(answer)) {
  Listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (Listener < 0 || bind(Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(Listener, 16) != 0 || getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // A destructor does not run for an object whose constructor throws, so the socket is closed
    // here.
    if (Listener >= 0) close(Listener);
    throw std::runtime_error("the canned responder cannot listen on 127.0.0.1");
  }
  Port = ntohs(address.sin_port);
  // Started last, because Serve uses the listening socket at once.
  Server = std::thread([this] { Serve(); });
}

CannedResponder::~CannedResponder() {
  // The order matters: the thread must have ended before the socket is closed, or it could poll a
  // descriptor that is closed or already reused.
  Stopping = true;
  Server.join();
  close(Listener);
}

void CannedResponder::SetAnswer(CannedAnswer answer) {
  std::lock_guard guard(Lock);
  Answer = std::move(answer);
}

std::string CannedResponder::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port) + "/api/"; }

std::vector<ReceivedRequest> CannedResponder::Requests() const {
  std::lock_guard guard(Lock);
  return Received;
}

void CannedResponder::Serve() {
  while (!Stopping) {
    pollfd ready{Listener, POLLIN, 0};
    // A timeout gives 0 and an error -1; both lead back to the check of Stopping.
    if (poll(&ready, 1, StopCheckMilliseconds) != 1) continue;
    const int connection = accept(Listener, nullptr, nullptr);
    if (connection < 0) continue;
    timeval patience{5, 0};  // a client that stops sending must not hold the responder forever
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    AnswerOne(connection);
    close(connection);
  }
}

// A connection that ends before its request is complete is neither recorded nor answered.
void CannedResponder::AnswerOne(int connection) {
  std::string bytes;
  char chunk[4096];
  size_t headerEnd = std::string::npos;
  // Searches all bytes again after each read, so an empty line split between two reads is still
  // found.
  while ((headerEnd = bytes.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) return;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  ReceivedRequest request;
  const std::string_view head(bytes.data(), headerEnd);
  const size_t firstLineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, firstLineEnd);
  request.Method = std::string(requestLine.substr(0, requestLine.find(' ')));
  // For "GET /api/items HTTP/1.1" the first space is at 3, so the target starts at 4 and runs to
  // the space at 14: ten characters, "/api/items".
  const size_t targetStart = requestLine.find(' ') + 1;
  request.Target = std::string(requestLine.substr(targetStart, requestLine.find(' ', targetStart) - targetStart));
  for (size_t at = firstLineEnd == std::string_view::npos ? head.size() : firstLineEnd + 2; at < head.size();) {
    // The last header line has no line end within head, so its end is the end of head.
    const size_t end = std::min(head.find("\r\n", at), head.size());
    const std::string_view line = head.substr(at, end - at);
    if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      request.Headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    }
    at = end + 2;
  }
  const auto length = request.Header("Content-Length");
  const size_t bodyLength = length ? std::stoul(*length) : 0;
  // The reads above may already have taken some of the body; only what is missing is read from the
  // socket.
  request.Body = bytes.substr(headerEnd + 4);
  while (request.Body.size() < bodyLength) {
    const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) return;
    request.Body.append(chunk, static_cast<size_t>(got));
  }

  CannedAnswer answer;
  {
    std::lock_guard guard(Lock);
    // Recorded before the answer goes out, so a client that has its answer finds its request in
    // Requests(). The answer is copied so that the lock is not held while sending.
    Received.push_back(std::move(request));
    answer = Answer;
  }
  std::string response = "HTTP/1.1 " + std::to_string(answer.Status) + " Canned\r\nConnection: close\r\n";
  // Without a Content-Length, the client knows the end of the body only by the closing of the
  // connection.
  if (!answer.Endless) response += "Content-Length: " + std::to_string(answer.Body.size()) + "\r\n";
  for (const auto& [name, value] : answer.Headers) response += name + ": " + value + "\r\n";
  response += "\r\n";
  // An empty body must stop here: sent would never grow, and an endless answer would loop forever.
  if (!SendAll(connection, response) || answer.Body.empty()) return;
  size_t sent = 0;
  // A normal answer goes round once. An endless one with a body of 64 KiB takes 1024 rounds to
  // reach 64 MiB.
  do {
    if (!SendAll(connection, answer.Body)) return;
    sent += answer.Body.size();
  } while (answer.Endless && sent < EndlessBodyEnd);
}

}  // namespace game::testing
