// Sections: Session (one connection: read, hand to a worker, write, repeat) · Impl (listener, threads,
// shutdown) · HttpServer.
//
// Each network thread runs an io_context of its own, and a connection lives on one of them from accept to
// close: its steps never need a lock or a strand, and no thread wakes another to go on with it.
#include "server/http/http_server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/http/api_answers.h"
#include "server/http/client_address.h"
#include "server/http/spare_room.h"
#include "server/http/transfer_coding.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
constexpr uint32_t HeaderLimit = 16 * 1024;
// A request's body, up to 64 KiB, and the read buffer it came through, handed on within a network thread.
using SpareBodies = SpareRoom<std::string, 64, 1024, 64 * 1024>;
using SpareReadBuffers = SpareRoom<beast::flat_buffer, 16, 8 * 1024 + 1, 128 * 1024>;

std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int count) {
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  for (int i = 0; i < std::max(1, count); ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
  return contexts;
}
}

class Session;

struct HttpServer::Impl {
  // Declared first so they outlive the io_context: destroying it destroys the sessions it still holds, and
  // each session unregisters itself here.
  std::mutex SessionsMutex;
  std::map<Session*, std::weak_ptr<Session>> Sessions;
  HttpServerOptions Options;
  QuickHandler Quick;
  HttpHandler Handler;
  StorageExecutor& Storage;
  AccessLog* Log;
  std::vector<std::unique_ptr<asio::io_context>> Contexts;  // one per network thread
  // Keep the contexts running while they wait for connections; dropped when the last connection closes.
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> KeepRunning;
  // The listener, the signals and the shutdown live on the first context, so they never race each other.
  asio::io_context::executor_type Control;
  size_t NextContext = 0;
  tcp::acceptor Acceptor;
  asio::signal_set Signals;
  asio::steady_timer ShutdownTimer;
  asio::steady_timer AcceptPause;
  std::chrono::steady_clock::time_point ShutdownDeadline;
  std::chrono::steady_clock::time_point ArrivingDeadline;
  bool ArrivingCut = false;
  std::atomic<bool> Stopping = false;

  Impl(HttpServerOptions options, QuickHandler quick, HttpHandler handler, StorageExecutor& storage, AccessLog* log);
  void Accept();
  void BeginShutdown();
  void WatchShutdown();
  std::vector<std::shared_ptr<Session>> OpenSessions();
  void Register(Session* session, std::weak_ptr<Session> handle);
  void Unregister(Session* session);
};

// One connection. Every step runs on the connection's network thread; the handler runs on a storage
// executor thread, and its answer comes back to the network thread.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, HttpServer::Impl& server) : Stream(std::move(socket)), Server(server) {}
  ~Session() { Server.Unregister(this); }

  void Start() {
    Server.Register(this, weak_from_this());
    asio::dispatch(Stream.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
  }

  // Shutdown: closes the connection now if it waits for a request that has not begun; a request under way
  // finishes first and then closes it.
  void StopIfIdle() {
    beast::error_code ignored;
    const bool arriving = Stream.socket().available(ignored) > 0;  // a request sent but not yet read
    if (Reading && (!Parser || !Parser->got_some()) && Buffer.size() == 0 && !arriving) Close();
  }

  // Shutdown, a moment in: a request still arriving is cut. It was never taken, so nothing of it is lost,
  // and a client that sends half a request and stalls cannot hold the exit for the whole grace period.
  void StopIfStillArriving() {
    if (Reading) Close();
  }

  auto Executor() { return Stream.get_executor(); }

 private:
  void ReadHeader() {
    if (Server.Stopping) return Close();
    // Answered: the body and, unless it holds the next request's first bytes, a large read buffer are done
    // with (a small one stays).
    if (Buffer.size() == 0 && Buffer.capacity() > 8 * 1024) SpareReadBuffers::GiveBack(std::exchange(Buffer, {}));
    SpareBodies::GiveBack(std::exchange(Request.Body, {}));
    Parser.emplace(std::piecewise_construct, std::make_tuple(SpareBodies::Take()));
    Parser->header_limit(HeaderLimit);
    Parser->body_limit(Server.Options.BodyLimit);
    Reading = true;
    Stream.expires_after(Server.Options.IdleTimeout);
    http::async_read_header(Stream, Buffer, *Parser,
                            [self = shared_from_this()](beast::error_code error, size_t) { self->OnHeader(error); });
  }

  void OnHeader(beast::error_code error) {
    if (error) return OnReadError(error);
    Started = std::chrono::steady_clock::now();
    const auto& header = Parser->get();
    if (const auto refusal = FramingRefusal(header)) return Refuse(refusal->first, refusal->second);
    if (beast::iequals(header[http::field::expect], "100-continue")) {
      auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, header.version());
      return http::async_write(Stream, *proceed, [self = shared_from_this(), proceed](beast::error_code writeError, size_t) {
        if (writeError) return self->Close();
        self->ReadBody();
      });
    }
    ReadBody();
  }

  // A Transfer-Encoding that does not end in "chunked" leaves the body's end unknown: refused, and the
  // connection closed, rather than read as empty with its bytes taken for the next request.
  static std::optional<std::pair<int, std::string_view>> FramingRefusal(const http::request_header<>& header) {
    const auto [first, last] = header.equal_range(http::field::transfer_encoding);
    if (first == last) return std::nullopt;
    std::string codings;
    for (auto field = first; field != last; ++field) {
      codings.append(field->value().data(), field->value().size()).push_back(',');
    }
    switch (ReadTransferFraming(codings)) {
      case TransferFraming::Chunked: return std::nullopt;
      case TransferFraming::NotChunked: return std::pair{400, "the last transfer coding must be chunked"};
      case TransferFraming::OtherCodings: return std::pair{501, "no transfer coding but chunked is supported"};
    }
    return std::nullopt;
  }

  void ReadBody() {
    // Beast reads into the free space of the buffer, at least 512 bytes a time: room for the whole body
    // (up to 64 KiB) turns a 40 KB save from eighty reads into one or two.
    if (const auto length = Parser->content_length()) {
      const size_t room = Buffer.size() + static_cast<size_t>(std::min<uint64_t>(*length, 64 * 1024));
      if (Buffer.capacity() < room) TakeSpareReadBuffer();
      Buffer.reserve(room);
    }
    http::async_read(Stream, Buffer, *Parser, [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) return self->OnReadError(error);
      self->Dispatch();
    });
  }

  // The bytes read past the header move into a read buffer a finished request of this thread left.
  void TakeSpareReadBuffer() {
    beast::flat_buffer spare = SpareReadBuffers::Take();
    if (spare.capacity() == 0) return;
    spare.commit(asio::buffer_copy(spare.prepare(Buffer.size()), Buffer.data()));
    Buffer = std::move(spare);
  }

  void OnReadError(beast::error_code error) {
    Reading = false;
    if (error == http::error::body_limit) {
      return Refuse(413, "the body is over the " + SizeText(Server.Options.BodyLimit) + " limit");
    }
    if (error == http::error::header_limit) return Refuse(431, "the request headers are too large");
    const bool gone = error == http::error::end_of_stream || error == beast::error::timeout ||
                      error == asio::error::operation_aborted || error == asio::error::connection_reset ||
                      error == asio::error::eof || error == asio::error::bad_descriptor;
    if (gone || !Parser || !Parser->got_some()) return Close();
    Refuse(400, "malformed HTTP request");
  }

  // Answers a request the parser could not finish, then closes: the rest of its bytes cannot be trusted.
  void Refuse(int status, std::string_view message) {
    Reading = false;
    if (Started == std::chrono::steady_clock::time_point{}) Started = std::chrono::steady_clock::now();
    HttpResponse response;
    response.Status = status;
    response.Body = ErrorBody(message);
    Write(std::move(response), "-", 11, false);
  }

  // The request goes into the connection's own HttpRequest, whose strings keep their room from one request
  // to the next; the connection reads nothing more until it has answered.
  void Dispatch() {
    Reading = false;
    auto message = Parser->release();
    const bool known = message.method() != http::verb::unknown;
    const auto assign = [](std::string& to, beast::string_view from) { to.assign(from.data(), from.size()); };
    assign(Request.Method, known ? message.method_string() : beast::string_view("OTHER"));
    assign(Request.Target, message.target());
    size_t headers = 0;
    for (const auto& field : message) {
      if (headers == Request.Headers.size()) Request.Headers.emplace_back();
      auto& [name, value] = Request.Headers[headers++];
      assign(name, field.name_string());
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      assign(value, field.value());
    }
    Request.Headers.resize(headers);
    Request.Body = std::move(message.body());
    KeepAlive = message.keep_alive();
    Version = message.version();
    auto client = ClientNetwork(Request);
    if (!client) {
      HttpResponse refusal;
      refusal.Status = 400;
      refusal.Body = ErrorBody(client.Error().Message);
      return Write(std::move(refusal), Request.Method, Version, KeepAlive);
    }
    Request.ClientNetwork = std::move(client.Value());
    if (auto answer = Server.Quick(Request)) {
      if (!answer->Later) return Write(std::move(*answer), Request.Method, Version, KeepAlive);
      Busy = shared_from_this();
      return answer->Later([this](HttpResponse response) { AnswerLater(std::move(response)); });
    }
    // The tasks hold only the session's address (no allocation for them); Busy keeps it alive meanwhile.
    Busy = shared_from_this();
    Server.Storage.Submit({[this] { AnswerLater(Server.Handler(Request)); }, [this] { AnswerLater(StorageBusy()); }});
  }

  // From another thread (a storage or hashing thread): the answer goes back to the connection's network
  // thread. An answer left for later (a passphrase's hash) comes back through here once it is made.
  void AnswerLater(HttpResponse response) {
    if (response.Later) {
      auto later = std::move(response.Later);
      return later([this](HttpResponse made) { AnswerLater(std::move(made)); });
    }
    Pending = std::move(response);
    asio::post(Stream.get_executor(), [self = std::move(Busy)] {
      self->Write(std::move(self->Pending), self->Request.Method, self->Version, self->KeepAlive);
    });
  }

  static HttpResponse StorageBusy() {
    HttpResponse response;
    response.Status = 503;
    response.Body = ErrorBody("the storage is slow to answer, try again later");
    response.Headers.emplace_back("Retry-After", "1");
    return response;
  }

  // The network the request counts against: the peer's, or the client's that a trusted proxy names.
  base::Result<std::string> ClientNetwork(const HttpRequest& request) {
    beast::error_code error;
    const auto peer = Stream.socket().remote_endpoint(error);
    if (error) return std::string("unknown");
    auto address = peer.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
      address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    // Canonical text, as CanonicalAddress writes it (from the bytes alone: no zone).
    const std::string peerText =
        address.is_v4() ? address.to_string() : asio::ip::address_v6(address.to_v6().to_bytes()).to_string();
    const auto& trusted = Server.Options.TrustedProxies;
    if (trusted.empty()) return NetworkOf(peerText);
    std::vector<std::string_view> forwardedFor;
    for (const auto& [name, value] : request.Headers) {
      if (name == "x-forwarded-for") forwardedFor.push_back(value);
    }
    auto client = ClientAddress(peerText, forwardedFor, trusted);
    if (!client) return client.Error();
    return NetworkOf(client.Value());
  }
  // The answer goes out in one gathered write of its header and its body: the connection's own message,
  // holding the response's body, or the bytes kept elsewhere that it points to (a cached record's answer).
  void Write(HttpResponse response, const std::string& method, unsigned version, bool keepAlive) {
    // A HEAD answer tells the length of the answer a GET would get, and carries no body.
    const bool head = method == "HEAD";
    KeepOpen = keepAlive && !Server.Stopping;
    if (Server.Log) {
      const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Started);
      Server.Log->Record(method, response.Route, response.Status, elapsed.count());
    }
    if (Server.Options.Metrics) Server.Options.Metrics->Answered(response.Route, response.Status, Started);
    Stream.expires_after(Server.Options.IdleTimeout);
    const auto written = [self = shared_from_this()](beast::error_code error, size_t) { self->Written(error); };
    if (!response.SharedBody.empty()) {
      auto& message = SharedMessage.emplace(static_cast<http::status>(response.Status), version);
      SetHeaders(message, response);
      message.content_length(response.SharedBody.size());
      if (!head) message.body() = {response.SharedBody.data(), response.SharedBody.size()};
      SharedBodyOwner = std::move(response.SharedBodyOwner);
      return http::async_write(Stream, message, written);
    }
    auto& message = Message.emplace(static_cast<http::status>(response.Status), version);
    SetHeaders(message, response);
    message.body() = std::move(response.Body);
    message.prepare_payload();
    if (head) message.body().clear();
    http::async_write(Stream, message, written);
  }

  template <typename Message>
  void SetHeaders(Message& message, const HttpResponse& response) {
    message.set(http::field::content_type, response.ContentType);
    message.set(http::field::cache_control, "no-store");
    for (const auto& [name, value] : response.Headers) message.set(name, value);
    message.keep_alive(KeepOpen);
  }

  void Written(beast::error_code error) {
    // An idle connection holds no answer's bytes.
    Message.reset();
    SharedMessage.reset();
    SharedBodyOwner.reset();
    if (error || !KeepOpen) return Close();
    Started = {};
    ReadHeader();
  }

  void Close() {
    Reading = false;
    beast::error_code ignored;
    Stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    Stream.close();
  }

  beast::tcp_stream Stream;
  HttpServer::Impl& Server;
  beast::flat_buffer Buffer;
  std::optional<http::request_parser<http::string_body>> Parser;
  HttpRequest Request;  // the request being answered
  bool KeepAlive = false;
  unsigned Version = 11;
  std::shared_ptr<Session> Busy;  // the session itself, while a storage thread answers its request
  HttpResponse Pending;           // the answer made on another thread, on its way back
  std::optional<http::response<http::string_body>> Message;
  std::optional<http::response<http::span_body<const char>>> SharedMessage;
  std::shared_ptr<const void> SharedBodyOwner;  // keeps SharedMessage's body alive until written
  bool KeepOpen = false;                        // after the answer being written
  bool Reading = false;
  std::chrono::steady_clock::time_point Started{};
};

HttpServer::Impl::Impl(HttpServerOptions options, QuickHandler quick, HttpHandler handler, StorageExecutor& storage,
                       AccessLog* log)
    : Options(std::move(options)),
      Quick(std::move(quick)),
      Handler(std::move(handler)),
      Storage(storage),
      Log(log),
      Contexts(MakeContexts(Options.NetworkThreads)),
      Control(Contexts.front()->get_executor()),
      Acceptor(Control),
      Signals(Control, SIGTERM, SIGINT),
      ShutdownTimer(Control),
      AcceptPause(Control) {
  beast::error_code error;
  const auto address = asio::ip::make_address(Options.Host, error);
  if (error) throw std::runtime_error("--listen: \"" + Options.Host + "\" is not an IP address");
  const tcp::endpoint endpoint(address, Options.Port);
  const std::string where = Options.Host + ":" + std::to_string(Options.Port);
  Acceptor.open(endpoint.protocol(), error);
  if (!error) Acceptor.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) Acceptor.bind(endpoint, error);
  if (!error) Acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) throw std::runtime_error("cannot listen on " + where + ": " + error.message());
}

void HttpServer::Impl::Accept() {
  auto& context = *Contexts[NextContext++ % Contexts.size()];
  Acceptor.async_accept(context, [this](beast::error_code error, tcp::socket socket) {
    if (!Acceptor.is_open()) return;
    if (!error) {
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      std::make_shared<Session>(std::move(socket), *this)->Start();
    } else if (error == asio::error::no_descriptors) {
      // Out of file descriptors: pause instead of spinning; connections wait in the backlog meanwhile.
      AcceptPause.expires_after(std::chrono::milliseconds(50));
      AcceptPause.async_wait([this](beast::error_code) { Accept(); });
      return;
    }
    Accept();
  });
}

void HttpServer::Impl::BeginShutdown() {
  if (Stopping.exchange(true)) return;
  beast::error_code ignored;
  Acceptor.close(ignored);
  Signals.cancel(ignored);
  AcceptPause.cancel();
  for (auto& session : OpenSessions()) {
    // On the session's own thread: it may be in the middle of a step there.
    asio::post(session->Executor(), [session] { session->StopIfIdle(); });
  }
  ShutdownDeadline = std::chrono::steady_clock::now() + Options.ShutdownGrace;
  ArrivingDeadline = std::chrono::steady_clock::now() + Options.ShutdownArrivingGrace;
  WatchShutdown();
}

// Looks every few milliseconds whether the last connection has closed; past the deadline, cuts the rest.
void HttpServer::Impl::WatchShutdown() {
  {
    std::lock_guard lock(SessionsMutex);
    if (Sessions.empty()) {
      KeepRunning.clear();  // nothing left: the contexts run out of work and Run returns
      return;
    }
  }
  const auto now = std::chrono::steady_clock::now();
  if (now >= ShutdownDeadline) {
    for (auto& context : Contexts) context->stop();
    return;
  }
  if (!ArrivingCut && now >= ArrivingDeadline) {
    ArrivingCut = true;
    for (auto& session : OpenSessions()) {
      asio::post(session->Executor(), [session] { session->StopIfStillArriving(); });
    }
  }
  ShutdownTimer.expires_after(std::chrono::milliseconds(20));
  ShutdownTimer.async_wait([this](beast::error_code error) {
    if (!error) WatchShutdown();
  });
}

// Taken under the lock, released outside it: the last reference to a session may go here, and its
// destructor takes the lock to unregister.
std::vector<std::shared_ptr<Session>> HttpServer::Impl::OpenSessions() {
  std::vector<std::shared_ptr<Session>> open;
  std::lock_guard lock(SessionsMutex);
  for (auto& [raw, handle] : Sessions) {
    if (auto session = handle.lock()) open.push_back(std::move(session));
  }
  return open;
}

void HttpServer::Impl::Register(Session* session, std::weak_ptr<Session> handle) {
  if (Options.Metrics) Options.Metrics->ConnectionOpened();
  std::lock_guard lock(SessionsMutex);
  Sessions.emplace(session, std::move(handle));
}

void HttpServer::Impl::Unregister(Session* session) {
  if (Options.Metrics) Options.Metrics->ConnectionClosed();
  std::lock_guard lock(SessionsMutex);
  Sessions.erase(session);
}

HttpServer::HttpServer(HttpServerOptions options, QuickHandler quick, HttpHandler handler, StorageExecutor& storage,
                       AccessLog* log)
    : State(std::make_unique<Impl>(std::move(options), std::move(quick), std::move(handler), storage, log)) {}

HttpServer::~HttpServer() = default;

uint16_t HttpServer::Port() const { return State->Acceptor.local_endpoint().port(); }

void HttpServer::Run() {
  auto& state = *State;
  state.Signals.async_wait([&state](beast::error_code error, int) {
    if (!error) state.BeginShutdown();
  });
  for (auto& context : state.Contexts) state.KeepRunning.push_back(asio::make_work_guard(*context));
  asio::dispatch(state.Control, [&state] { state.Accept(); });
  std::vector<std::thread> threads;
  for (size_t i = 1; i < state.Contexts.size(); ++i) {
    threads.emplace_back([&state, i] { state.Contexts[i]->run(); });
  }
  state.Contexts.front()->run();
  for (auto& thread : threads) thread.join();
  state.Storage.Drain();  // its answers go to closed connections now, but its work must finish
}

void HttpServer::Stop() {
  asio::post(State->Control, [state = State.get()] { state->BeginShutdown(); });
}

}  // namespace server
