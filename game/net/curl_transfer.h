// One request on a libcurl easy handle: set up from an HttpRequest, and turned into an HttpResponse when
// curl reports it finished. Behind every request in flight, GET or POST. A failure is written to the error
// log with the method, the address and curl's or the server's reason; never a header value or a body. An
// answer longer than any the web API gives (4 MiB) is given up as it passes that size.
#pragma once

#include <curl/curl.h>

#include <array>
#include <string>

#include "game/net/http_request.h"
#include "game/net/http_response.h"

namespace game {

class CurlTransfer {
 public:
  enum class Method { Get, Post };

  CurlTransfer(HttpRequest request, Method method);
  CurlTransfer(const CurlTransfer&) = delete;  // curl holds pointers into this object
  CurlTransfer& operator=(const CurlTransfer&) = delete;
  ~CurlTransfer();

  CURL* Handle() const { return Easy; }
  // The answer once curl has finished with result; logs when the request failed.
  HttpResponse Finish(CURLcode result);
  // An answer for a request that could not even be started (reason is logged).
  HttpResponse FailWithoutSending(std::string reason);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  HttpResponse Failed(HttpResponse response, std::string reason);

  HttpRequest Request;
  Method Kind;
  CURL* Easy = nullptr;
  curl_slist* HeaderList = nullptr;
  std::array<char, CURL_ERROR_SIZE> ErrorText{};
  std::string Body;
  bool TooMuch = false;  // the answer passed the largest the game takes, and was given up
  std::vector<HttpHeader> Headers;
};

}  // namespace game
