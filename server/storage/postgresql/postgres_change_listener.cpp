/*
 * One thread connects, listens and receives until the connection fails or the listener stops, then
 * reports itself blind and pauses before it tries again. Notifications pass through the own-writes
 * filter to Tell, which hands them to Changes at once or queues them while held. Both of the
 * loop's waits go through AwaitReadable, so the stop signal ends either.
 */
#include "server/storage/postgresql/postgres_change_listener.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace server {

namespace {
constexpr int RetryMilliseconds = 1000;

// The URL as given, with a bounded connect and keepalives, so that a database that went silent (a host
// gone from the network) is noticed rather than listened to for ever.
PGconn* Connect(const std::string& url) {
  const char* keys[] = {"dbname", "connect_timeout", "keepalives_idle", "keepalives_interval", "keepalives_count",
                        nullptr};
  const char* values[] = {url.c_str(), "5", "10", "5", "3", nullptr};
  // The final 1 makes libpq read dbname as a whole connection string, and the keys after it
  // override the same settings in the URL.
  PGconn* connection = PQconnectdbParams(keys, values, 1);
  if (PQstatus(connection) == CONNECTION_OK) return connection;
  PQfinish(connection);
  return nullptr;
}

bool Listen(PGconn* connection) {
  PGresult* result = PQexec(connection, (std::string("LISTEN ") + PostgresChangeListener::Channel).c_str());
  const bool listening = PQresultStatus(result) == PGRES_COMMAND_OK;
  PQclear(result);
  return listening;
}
}  // namespace

PostgresChangeListener::PostgresChangeListener(std::string url, OutsideChanges& changes,
                                               std::function<bool(int)> ownWrites, ServerMetrics* metrics)
    : Url(std::move(url)),
      Changes(changes),
      OwnWrites(std::move(ownWrites)),
      Metrics(metrics),
      StopSignal(eventfd(0, EFD_CLOEXEC)) {
  if (StopSignal < 0) throw std::runtime_error("cannot make the change listener's stop signal");
  Thread = std::thread([this] { Loop(); });
}

PostgresChangeListener::~PostgresChangeListener() {
  // Set before the eventfd is written, so the thread that wakes finds it true. The descriptor is
  // closed after the join because the loop polls it until then.
  Stopping = true;
  const uint64_t one = 1;
  [[maybe_unused]] const auto written = write(StopSignal, &one, sizeof one);
  Thread.join();
  close(StopSignal);
}

void PostgresChangeListener::Loop() {
  bool saidLost = false;
  while (!Stopping) {
    if (PGconn* connection = Connect(Url)) {
      if (Listen(connection)) {
        // Only after LISTEN has succeeded: PostgreSQL delivers no notification committed earlier,
        // so changes before this point go unheard.
        Changes.See();
        saidLost = false;
        Receive(connection);
      }
      PQfinish(connection);
    }
    Changes.Blind();
    if (!Stopping && !saidLost) {
      std::fprintf(stderr, "tierlands-server: not listening for record changes; the record cache stays empty until it is\n");
      saidLost = true;
    }
    AwaitReadable(-1, RetryMilliseconds);
  }
}

void PostgresChangeListener::Receive(PGconn* connection) {
  while (AwaitReadable(PQsocket(connection), -1)) {
    if (PQconsumeInput(connection) != 1 || PQstatus(connection) != CONNECTION_OK) return;
    // Drained to the end, because poll watches the socket and would not wake for notifications
    // libpq has already buffered.
    while (PGnotify* notification = PQnotifies(connection)) {
      if (Metrics) Metrics->NotificationHeard();
      if (!OwnWrites(notification->be_pid)) Tell(notification->extra);
      PQfreemem(notification);
    }
  }
}

void PostgresChangeListener::Tell(std::string_view devices) {
  std::lock_guard lock(TellMutex);
  if (Held) {
    KeptBack.emplace_back(devices);
  } else {
    TellNow(devices);
  }
}

void PostgresChangeListener::TellNow(std::string_view devices) {
  // One device, or a batch's devices joined by ",".
  for (size_t comma; (comma = devices.find(',')) != std::string_view::npos; devices.remove_prefix(comma + 1)) {
    Changes.Changed(devices.substr(0, comma));
  }
  // The last or only device: "a,b,c" tells a and b in the loop and c here.
  Changes.Changed(devices);
}

void PostgresChangeListener::Hold() {
  std::lock_guard lock(TellMutex);
  Held = true;
}

void PostgresChangeListener::Release() {
  std::lock_guard lock(TellMutex);
  Held = false;
  for (const auto& devices : KeptBack) TellNow(devices);
  KeptBack.clear();
}

bool PostgresChangeListener::AwaitReadable(int socket, int milliseconds) {
  // The stop signal comes first so that a negative socket, as in the retry pause, can be left out
  // by the count. A timeout returns true like readable data does.
  pollfd watched[2] = {{StopSignal, POLLIN, 0}, {socket, POLLIN, 0}};
  poll(watched, socket < 0 ? 1 : 2, milliseconds);
  return !Stopping;
}

}  // namespace server
