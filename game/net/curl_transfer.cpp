/*
 * Sets up a curl easy handle from an HttpRequest, gathers the answer through two callbacks and
 * turns the outcome into an HttpResponse. Whoever holds the object runs the handle, then calls
 * Finish with curl's result. Every failure leaves through Failed, which adds the method and
 * address for the log.
 */
#include "game/net/curl_transfer.h"

#include <algorithm>
#include <mutex>

#include "base/ascii_space.h"
#include "game/net/http_failure.h"

namespace game {

namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequest request, Method method) : Request(std::move(request)), Kind(method) {
  InitialiseCurlOnce();
  Easy = curl_easy_init();
  if (!Easy) return;
  curl_easy_setopt(Easy, CURLOPT_URL, Request.Url.c_str());
  // An address with another scheme, such as file, fails instead of being opened.
  curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for its time limits, which would act on the whole process.
  curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
  // To curl a limit of 0 means no limit at all, so zero and negative values become 1 ms.
  curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, Request.TimeLimit.count())));
  curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, ErrorText.data());
  curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  curl_easy_setopt(Easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(Easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
  curl_easy_setopt(Easy, CURLOPT_HEADERDATA, this);
  for (const auto& [name, value] : Request.Headers) {
    HeaderList = curl_slist_append(HeaderList, (name + ": " + value).c_str());
  }
  if (Kind == Method::Post) {
    // The whole body goes at once; waiting for "100 Continue" would only add a round trip.
    HeaderList = curl_slist_append(HeaderList, "Expect:");
    curl_easy_setopt(Easy, CURLOPT_POST, 1L);
    // curl keeps this pointer and does not copy the bytes, so Request.Body must stay unchanged
    // while the transfer runs. The size is set separately, so a zero byte does not cut the body
    // short.
    curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Request.Body.data());
    curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Request.Body.size()));
  } else {
    curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, HeaderList);
}

CurlTransfer::~CurlTransfer() {
  // The easy handle refers to HeaderList, so it goes first; freeing a null list does nothing.
  if (Easy) curl_easy_cleanup(Easy);
  curl_slist_free_all(HeaderList);
}

// Call once, since it moves the gathered body and headers out. TooMuch is tested before result
// because stopping in OnBody also reaches here as a curl write error, whose text would hide the
// real reason.
HttpResponse CurlTransfer::Finish(CURLcode result) {
  HttpResponse response;
  curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &response.Status);
  response.Body = std::move(Body);
  response.Headers = std::move(Headers);
  if (TooMuch) {
    response.Body.clear();  // only the start of an answer: nobody may read it as the answer
    return Failed(std::move(response), "the server sent too much");
  }
  if (result != CURLE_OK) {
    return Failed(std::move(response), ErrorText[0] != '\0' ? std::string(ErrorText.data()) : curl_easy_strerror(result));
  }
  // curl reports CURLE_OK for any complete exchange, a 404 or an unfollowed 301 included, so the
  // status needs its own test.
  if (response.Status < 200 || response.Status > 299) {
    // Built before response is moved, because the reason may quote its body.
    std::string reason = StatusReason(response.Status, response.Body);
    return Failed(std::move(response), std::move(reason));
  }
  return response;
}

HttpResponse CurlTransfer::FailWithoutSending(std::string reason) { return Failed(HttpResponse{}, std::move(reason)); }

HttpResponse CurlTransfer::Failed(HttpResponse response, std::string reason) {
  return FailedRequest(std::move(response), Kind == Method::Post ? "POST" : "GET", Request.Url, std::move(reason));
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  // The limit itself is allowed: with 4194300 bytes held, 4 more are taken and 5 end the transfer.
  if (transfer.Body.size() + size * count > MaxAnswerBytes) {
    transfer.TooMuch = true;
    return 0;  // taking less than was given ends the transfer
  }
  transfer.Body.append(data, size * count);
  return size * count;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::string_view line(data, size * count);
  // Each status line opens a new block of headers (an interim "100 Continue" comes before the real one).
  if (line.starts_with("HTTP/")) {
    transfer.Headers.clear();
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Only the first colon divides, so "Date: 10:30" gives "Date" and "10:30". The blank line that
    // closes a header block has no colon and is skipped.
    transfer.Headers.emplace_back(std::string(base::TrimAsciiSpace(line.substr(0, colon))), std::string(base::TrimAsciiSpace(line.substr(colon + 1))));
  }
  return size * count;
}

}  // namespace game
