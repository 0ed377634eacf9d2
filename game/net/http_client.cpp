/*
 * Wraps each request in an HttpInFlight whose constructor already takes a first step, so it may be
 * returned already done.
 */
#include "game/net/http_client.h"

namespace game {

std::unique_ptr<HttpInFlight> HttpClient::StartPost(HttpRequest request) {
  return std::make_unique<HttpInFlight>(std::move(request), CurlTransfer::Method::Post);
}

std::unique_ptr<HttpInFlight> HttpClient::StartGet(HttpRequest request) {
  return std::make_unique<HttpInFlight>(std::move(request), CurlTransfer::Method::Get);
}

}  // namespace game
