/*
 * Starts prometheus-cpp's Exposer on the listening address, then registers the metrics' registry
 * with it to be scraped.
 */
#include "server/metrics/metrics_endpoint.h"

#include <prometheus/exposer.h>
#include <prometheus/registry.h>

#include <stdexcept>

namespace server {

MetricsEndpoint::MetricsEndpoint(const std::string& host, uint16_t port, ServerMetrics& metrics) {
  // An IPv6 literal has colons of its own: ::1 with port 9100 must become [::1]:9100.
  const bool v6 = host.find(':') != std::string::npos;
  const std::string address = (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
  try {
    Exposer = std::make_unique<prometheus::Exposer>(address, 2);
  } catch (const std::exception& error) {
    throw std::runtime_error("--metrics-listen: cannot listen on " + address + ": " + error.what());
  }
  Exposer->RegisterCollectable(metrics.Registry());
}

// Defined here because unique_ptr needs the complete Exposer type to delete it.
MetricsEndpoint::~MetricsEndpoint() = default;

uint16_t MetricsEndpoint::Port() const {
  const auto ports = Exposer->GetListeningPorts();
  return ports.empty() ? 0 : static_cast<uint16_t>(ports.front());
}

}  // namespace server
