#include "game/net/http_client.h"

namespace game {

HttpResponse HttpClient::Get(const HttpRequest& request) {
  CurlTransfer transfer(request, CurlTransfer::Method::Get);
  if (!transfer.Handle()) return transfer.FailWithoutSending("libcurl could not make a request");
  return transfer.Finish(curl_easy_perform(transfer.Handle()));
}

std::unique_ptr<HttpPost> HttpClient::StartPost(HttpRequest request) {
  return std::make_unique<HttpPost>(std::move(request));
}

}  // namespace game
