// A small blocking HTTP/1.1 client for the tests: one keep-alive connection to 127.0.0.1.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace server::testing {

struct HttpAnswer {
  int Status = 0;                              // 0 when the connection failed or closed without an answer
  std::map<std::string, std::string> Headers;  // names in lower case
  std::string Body;

  std::string Header(const std::string& lowerName) const {
    const auto found = Headers.find(lowerName);
    return found == Headers.end() ? "" : found->second;
  }
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
 public:
  explicit HttpClient(int port);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Sends one request (with Content-Length when a body is given) and reads its answer.
  HttpAnswer Send(const std::string& method, const std::string& target, const HeaderList& headers = {},
                  const std::string& body = "");
  // Sends raw bytes as they are, for malformed requests; then reads one answer.
  HttpAnswer SendRaw(const std::string& bytes);
  // Writes bytes without reading an answer (a request sent in pieces).
  void Write(const std::string& bytes);
  // Reads one answer; an answer to HEAD has a Content-Length but no body, so `bodiless` reads none.
  HttpAnswer ReadAnswer(bool bodiless = false);
  bool Connected() const { return Socket >= 0; }
  int Port() const { return PortNumber; }

 private:
  void Connect();

  int PortNumber;
  int Socket = -1;
  std::string Pending;  // bytes read past the last answer
};

}  // namespace server::testing
