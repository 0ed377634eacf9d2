#include "game/net/http_client.h"

namespace game {

HttpResponse HttpClient::Get(const HttpRequest& request) {
  CurlTransfer transfer(request, CurlTransfer::Method::Get);
  if (!transfer.Handle()) return transfer.FailWithoutSending("libcurl could not make a request");
  return transfer.Finish(curl_easy_perform(transfer.Handle()));
}

std::unique_ptr<HttpInFlight> HttpClient::StartPost(HttpRequest request) {
  return std::make_unique<HttpInFlight>(std::move(request), CurlTransfer::Method::Post);
}

std::unique_ptr<HttpInFlight> HttpClient::StartGet(HttpRequest request) {
  return std::make_unique<HttpInFlight>(std::move(request), CurlTransfer::Method::Get);
}

}  // namespace game
