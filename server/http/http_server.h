// The HTTP/1.1 front of the server: a few network threads carry thousands of keep-alive connections
// (asynchronous, no thread per connection), and the storage executor's threads run the handler, which may
// wait on the storage; a request that waits too long for one of them is answered 503. Beast and Asio stay
// inside http_server.cpp.
//
// Refusals made here, before the handler: a body over the limit (413), headers over the limit (431), a
// request that is not HTTP/1.x (400), a trusted proxy's malformed X-Forwarded-For (400; client_address.h says
// what HttpRequest::ClientNetwork holds). "Expect: 100-continue" is answered, so clients that ask it send
// their body at once.
//
// Shutdown (SIGTERM, SIGINT or Stop): the listener closes, idle connections close, requests in flight finish
// and are answered (on connections then closed), and Run returns. A request still arriving after a second
// is cut (it was never taken); connections still busy after the grace period are cut.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/http/access_log.h"
#include "server/http/http_request.h"
#include "server/http/http_response.h"
#include "server/http/storage_executor.h"
#include "server/metrics/server_metrics.h"

namespace server {

struct HttpServerOptions {
  std::string Host = "127.0.0.1";
  uint16_t Port = 8080;  // 0 picks a free port; Port() tells which
  int NetworkThreads = 2;
  size_t BodyLimit = 1024 * 1024;
  std::chrono::seconds IdleTimeout{120};    // a keep-alive connection with no request is closed after this
  std::chrono::seconds ShutdownGrace{10};
  std::chrono::seconds ShutdownArrivingGrace{1};  // for a request whose bytes are still coming
  ServerMetrics* Metrics = nullptr;               // counts answers and connections; none when off
  // Canonical addresses (CanonicalAddress) of the reverse proxies whose X-Forwarded-For names the client.
  std::vector<std::string> TrustedProxies;
};

// Makes the answer on a storage executor thread; it may wait (on the storage's writer, say).
using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;
// Makes the answer on the network thread when that needs no storage; none sends the request to the handler.
// Either may leave its answer for Later (HttpResponse::Later), which must send it before the server is
// destroyed (whoever makes it waits for it after Run); the request stays as it is until the answer is sent.
using QuickHandler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

class HttpServer {
 public:
  // Binds the listening socket at once; throws std::runtime_error naming the address when it cannot.
  // `log` may be null (no access log); it and `storage` must outlive the server.
  HttpServer(HttpServerOptions options, QuickHandler quick, HttpHandler handler, StorageExecutor& storage,
             AccessLog* log);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  uint16_t Port() const;
  // Serves until SIGTERM, SIGINT or Stop, then shuts down as described above; returns once the storage
  // executor has finished the requests it took.
  void Run();
  // Asks Run to shut down; callable from any thread.
  void Stop();

  struct Impl;  // the listener, the threads and the connections; in http_server.cpp

 private:
  std::unique_ptr<Impl> State;
};

}  // namespace server
