// Listens, on a connection of its own, for the database's word that a record or a device secret changed
// (the "tierlands_records" channel carries the device, or a batch's devices joined by ",", whoever changed
// it: this server, another one, an operator) and passes it on, but for the changes of this server's own
// connections that say so. While it cannot listen (not yet connected, the connection lost) the changes are
// told they are blind; it connects again every second.
//
// A test can hold back what it hears, as a slow network would, and release it: Hold and Release.
#pragma once

#include <libpq-fe.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/metrics/server_metrics.h"
#include "server/storage/storage.h"

namespace server {

class PostgresChangeListener {
 public:
  // The channel the triggers notify.
  static constexpr const char* Channel = "tierlands_records";

  // Starts listening on a thread of its own; `changes` must outlive this object. Notifications sent by a
  // backend for which `ownWrites` says true are this server's own, already known: they are not passed on.
  // `metrics`, when given, counts the notifications heard.
  PostgresChangeListener(std::string url, OutsideChanges& changes, std::function<bool(int backendPid)> ownWrites,
                         ServerMetrics* metrics = nullptr);
  ~PostgresChangeListener();
  PostgresChangeListener(const PostgresChangeListener&) = delete;
  PostgresChangeListener& operator=(const PostgresChangeListener&) = delete;

  // From now on the changes heard are kept back, in the order heard, until Release passes them on.
  void Hold();
  void Release();

 private:
  void Loop();
  // Passes notifications on until the connection fails or the listener stops.
  void Receive(PGconn* connection);
  // Waits up to `milliseconds` for the socket to be readable; false when stopping.
  bool AwaitReadable(int socket, int milliseconds);
  // Passes on one notification's devices, or keeps them back while held.
  void Tell(std::string_view devices);
  void TellNow(std::string_view devices);

  std::string Url;
  OutsideChanges& Changes;
  std::function<bool(int)> OwnWrites;
  ServerMetrics* Metrics;
  std::mutex TellMutex;  // one notification told at a time, in order, held ones included
  bool Held = false;
  std::vector<std::string> KeptBack;
  std::atomic<bool> Stopping = false;
  int StopSignal = -1;  // an eventfd: readable once stopping
  std::thread Thread;
};

}  // namespace server
