/*
 * Speaks HTTP/1.1 over one blocking socket, which is reopened on the next write after it was
 * closed. Received bytes collect in Pending; ReadAnswer cuts one answer off its front and leaves
 * the rest for the next call, so several answers may arrive together. Failures show as a status of
 * 0 or a short body, not as exceptions from the socket calls.
 */
#include "tests/server/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>

namespace server::testing {

HttpClient::HttpClient(int port) : PortNumber(port) { Connect(); }

HttpClient::~HttpClient() {
  if (Socket >= 0) close(Socket);
}

void HttpClient::Connect() {
  Socket = socket(AF_INET, SOCK_STREAM, 0);
  timeval timeout{20, 0};  // a hung server fails the test instead of hanging it
  setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(PortNumber));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(Socket);
    Socket = -1;
  }
  // Bytes left from an earlier connection would otherwise be read as the start of the new one's
  // first answer.
  Pending.clear();
}

void HttpClient::Write(const std::string& bytes) {
  if (Socket < 0) Connect();
  size_t sent = 0;
  while (Socket >= 0 && sent < bytes.size()) {
    // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns writing to a
    // closed connection into an error result; the default signal would end the test process.
    const ssize_t wrote = send(Socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) break;
    sent += static_cast<size_t>(wrote);
  }
}

HttpAnswer HttpClient::Send(const std::string& method, const std::string& target, const HeaderList& headers,
                            const std::string& body) {
  std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
  // A POST without a body still announces a length of 0, so the server need not guess whether one
  // follows.
  if (!body.empty() || method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  request += "\r\n" + body;
  return SendRaw(request);
}

HttpAnswer HttpClient::SendRaw(const std::string& bytes) {
  Write(bytes);
  return ReadAnswer();
}

HttpAnswer HttpClient::ReadAnswer(bool bodiless) {
  HttpAnswer answer;
  // Adds whatever has arrived to Pending. It returns false when the server closed the connection,
  // on an error, and when the receive timeout ran out.
  const auto fill = [this] {
    char buffer[16384];
    const ssize_t got = Socket < 0 ? -1 : recv(Socket, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    Pending.append(buffer, static_cast<size_t>(got));
    return true;
  };
  size_t headerEnd = 0;
  while ((headerEnd = Pending.find("\r\n\r\n")) == std::string::npos) {
    if (!fill()) {
      if (Socket >= 0) close(Socket);
      Socket = -1;
      return answer;
    }
  }
  const std::string head = Pending.substr(0, headerEnd);
  // The 4 is the length of the blank-line mark, so Pending now starts with the body.
  Pending.erase(0, headerEnd + 4);
  if (!head.starts_with("HTTP/1.")) return answer;  // not an answer: bytes left over from a misframed one
  // In "HTTP/1.1 404 Not Found" the three characters after the first space give 404.
  answer.Status = std::stoi(head.substr(head.find(' ') + 1, 3));
  size_t lineStart = head.find("\r\n");
  // lineStart stands on the line break before a header, hence the steps of 2. The head was cut
  // before its closing break, so the last header runs to the end of the text. When a name occurs
  // twice, the later value replaces the earlier one.
  while (lineStart != std::string::npos) {
    const size_t next = head.find("\r\n", lineStart + 2);
    const std::string line = head.substr(lineStart + 2, next == std::string::npos ? std::string::npos : next - lineStart - 2);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const size_t value = line.find_first_not_of(' ', colon + 1);
      answer.Headers[name] = value == std::string::npos ? "" : line.substr(value);
    }
    lineStart = next;
  }
  if (answer.Status == 100) return ReadAnswer(bodiless);  // interim answer: the real one follows
  const size_t length =
      answer.Headers.count("content-length") && !bodiless ? std::stoul(answer.Headers["content-length"]) : 0;
  // If the connection ends early, the body holds what did arrive, so a test can see that it is
  // shorter than announced.
  while (Pending.size() < length) {
    if (!fill()) break;
  }
  answer.Body = Pending.substr(0, length);
  Pending.erase(0, std::min(length, Pending.size()));
  // The server will take no more requests on this connection. Closing it here makes the next Write
  // open a new one.
  if (answer.Header("connection") == "close") {
    close(Socket);
    Socket = -1;
  }
  return answer;
}

}  // namespace server::testing
