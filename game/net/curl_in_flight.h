// A request on curl's multi interface: the desktop's HttpInFlight.
#pragma once

#include <curl/curl.h>

#include <memory>

#include "game/net/curl_transfer.h"
#include "game/net/http_in_flight.h"

namespace game {

class CurlInFlight final : public HttpInFlight {
 public:
  CurlInFlight(HttpRequest request, CurlTransfer::Method method);
  ~CurlInFlight() override;

  void Poll() override;

 private:
  std::unique_ptr<CurlTransfer> Transfer;
  CURLM* Multi = nullptr;
};

}  // namespace game
