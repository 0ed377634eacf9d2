// Serves the ServerMetrics at GET /metrics in Prometheus' text format, on a listening address of its own
// (--metrics-listen), never on the public port: the numbers are for the operator's scraper, not the
// players. Its own two threads answer the scrapes, so a scrape never takes a network or storage thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/metrics/server_metrics.h"

namespace prometheus {
class Exposer;
}

namespace server {

class MetricsEndpoint {
 public:
  // Listens on host:port (port 0 for a free one) at once; throws std::runtime_error naming the address when
  // it cannot. `metrics` must outlive it.
  MetricsEndpoint(const std::string& host, uint16_t port, ServerMetrics& metrics);
  ~MetricsEndpoint();
  MetricsEndpoint(const MetricsEndpoint&) = delete;
  MetricsEndpoint& operator=(const MetricsEndpoint&) = delete;

  uint16_t Port() const;

 private:
  std::unique_ptr<prometheus::Exposer> Exposer;
};

}  // namespace server
