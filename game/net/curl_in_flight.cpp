/*
 * Drives one CurlTransfer to its end on a curl multi handle of its own. The constructor attaches
 * the transfer and takes the first step, later Poll calls take the rest, and End stores the
 * response that Finish or FailWithoutSending makes.
 */
#include "game/net/curl_in_flight.h"

#include "game/net/http_client.h"

namespace game {

CurlInFlight::CurlInFlight(HttpRequest request, CurlTransfer::Method method)
    : Transfer(std::make_unique<CurlTransfer>(std::move(request), method)) {
  if (!Transfer->Handle()) {
    // Ending here leaves Multi null, which is safe because Poll returns early once done and the
    // destructor checks for null.
    End(Transfer->FailWithoutSending("libcurl could not make a request"));
    return;
  }
  Multi = curl_multi_init();
  if (!Multi || curl_multi_add_handle(Multi, Transfer->Handle()) != CURLM_OK) {
    End(Transfer->FailWithoutSending("libcurl could not start a request"));
    return;
  }
  Poll();  // sends what it can right away, as a routine runs up to its first wait
}

CurlInFlight::~CurlInFlight() {
  if (!Multi) return;
  // The easy handle must leave the multi handle before either is cleaned up; Transfer, a member,
  // is destroyed only after this body.
  curl_multi_remove_handle(Multi, Transfer->Handle());
  curl_multi_cleanup(Multi);
}

void CurlInFlight::Poll() {
  if (IsDone()) return;
  int running = 0;
  if (const CURLMcode code = curl_multi_perform(Multi, &running); code != CURLM_OK) {
    End(Transfer->FailWithoutSending(curl_multi_strerror(code)));
    return;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi, &queued)) {
    if (message->msg == CURLMSG_DONE) End(Transfer->Finish(message->data.result));
  }
}

// The desktop's requests are curl's.
std::unique_ptr<HttpInFlight> HttpClient::StartPost(HttpRequest request) {
  return std::make_unique<CurlInFlight>(std::move(request), CurlTransfer::Method::Post);
}

std::unique_ptr<HttpInFlight> HttpClient::StartGet(HttpRequest request) {
  return std::make_unique<CurlInFlight>(std::move(request), CurlTransfer::Method::Get);
}

}  // namespace game
