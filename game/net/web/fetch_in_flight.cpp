/*
 * Carries HTTP requests on the browser's fetch and reports how each one ended. The constructor
 * hands the request to TierlandsFetchStart, which returns an id at once while the browser's
 * promises fill the page's entry for it. Poll then asks TierlandsFetchTake for that id until the
 * entry is marked done, and passes the result to End as a response or as a failed request. Taking
 * an entry also removes it, so an answer can be collected only once. HttpClient's StartPost and
 * StartGet create these objects, and destroying one that has not ended aborts its request.
 */
#include "game/net/web/fetch_in_flight.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "game/net/http_client.h"
#include "game/net/http_failure.h"

// The page side: each request is an entry of Module.tierlandsFetches, filled in by the browser's promises and
// read once by Poll. Headers cross as "name\nvalue\n" pairs; a body as bytes of the wasm memory.
// clang-format off
EM_JS(int, TierlandsFetchStart, (const char* method, const char* url, const char* headers, const char* body,
                                 int bodyLength, int timeLimitMs, int maxAnswer), {
  const fetches = Module.tierlandsFetches || (Module.tierlandsFetches = {next: 1, all: new Map()});
  const id = fetches.next++;
  const entry = {done: false, status: 0, headers: "", body: new Uint8Array(0), error: "",
                 controller: new AbortController(), timedOut: false};
  fetches.all.set(id, entry);
  const lines = UTF8ToString(headers).split("\n");
  const sent = new Headers();
  for (let i = 0; i + 1 < lines.length; i += 2) sent.append(lines[i], lines[i + 1]);
  const init = {method: UTF8ToString(method), headers: sent, redirect: "manual", cache: "no-store",
                credentials: "same-origin", signal: entry.controller.signal};
  if (init.method === "POST") init.body = HEAPU8.slice(body, body + bodyLength);
  // What a hidden page sends (its last save, as the player leaves) must outlive the page: keepalive, which
  // browsers take only for small bodies (64 KiB in all); a larger one goes as any other request.
  if (document.visibilityState === "hidden" && bodyLength <= 32768) init.keepalive = true;
  const timer = setTimeout(() => { entry.timedOut = true; entry.controller.abort(); }, timeLimitMs);
  const finish = (error) => { clearTimeout(timer); entry.error = error; entry.done = true; };
  (async () => {
    const response = await fetch(UTF8ToString(url), init);
    if (response.type === "opaqueredirect") return finish("the server answered with a redirect");
    entry.status = response.status;
    response.headers.forEach((value, name) => { entry.headers += name + "\n" + value + "\n"; });
    const parts = [];
    let size = 0;
    if (response.body) {
      // The body is read chunk by chunk rather than in one go, so that an oversized answer can be
      // stopped while it is still arriving.
      const reader = response.body.getReader();
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        size += value.length;
        // Tested before the chunk is kept: with a limit of 100 bytes, chunks of 60 and 50 make 110
        // and end the request, while exactly 100 still passes. The entry then keeps its status and
        // headers but an empty body.
        if (size > maxAnswer) {
          entry.controller.abort();
          return finish("the server sent too much (more than " + maxAnswer + " bytes)");
        }
        parts.push(value);
      }
    }
    entry.body = new Uint8Array(size);
    let at = 0;
    for (const part of parts) { entry.body.set(part, at); at += part.length; }
    finish("");
  })().catch((error) => {
    if (!entry.done) finish(entry.timedOut ? "Timeout was reached" : "the server could not be reached (" + error + ")");
  });
  return id;
});

// 0 while the request runs; 1 once it ended, with its status, headers, body and error copied into fresh
// buffers of malloc the caller frees.
EM_JS(int, TierlandsFetchTake, (int id, int* status, char** headers, char** body, int* bodyLength, char** error), {
  const fetches = Module.tierlandsFetches;
  const entry = fetches && fetches.all.get(id);
  if (!entry) return 1;
  if (!entry.done) return 0;
  fetches.all.delete(id);
  const text = (value) => {
    const size = lengthBytesUTF8(value) + 1;
    const pointer = _malloc(size);
    stringToUTF8(value, pointer, size);
    return pointer;
  };
  HEAP32[status >> 2] = entry.status;
  HEAP32[headers >> 2] = text(entry.headers);
  HEAP32[error >> 2] = text(entry.error);
  const bytes = _malloc(entry.body.length + 1);
  HEAPU8.set(entry.body, bytes);
  HEAP32[body >> 2] = bytes;
  HEAP32[bodyLength >> 2] = entry.body.length;
  return 1;
});

// Removing the entry makes the id unknown to later calls. done is set before the abort because
// aborting rejects the pending fetch or read, and the catch handler calls finish only for an entry
// that is not done. An unknown id is ignored.
EM_JS(void, TierlandsFetchAbort, (int id), {
  const fetches = Module.tierlandsFetches;
  const entry = fetches && fetches.all.get(id);
  if (!entry) return;
  fetches.all.delete(id);
  entry.done = true;
  entry.controller.abort();
});
// clang-format on

namespace game {

namespace {
// The page splits this text at the newlines and reads the lines two by two, so the empty piece
// after the last newline has no partner and is dropped. No headers give an empty text and no
// pairs.
std::string HeaderPairs(const std::vector<HttpHeader>& headers) {
  std::string text;
  for (const auto& [name, value] : headers) text += name + "\n" + value + "\n";
  return text;
}

// Reads back the form HeaderPairs writes. For "etag\nx\n" nameEnd is 4 and valueEnd is 6, so the
// value is the one character at 5, and 7 characters are removed.
std::vector<HttpHeader> HeadersOf(std::string_view pairs) {
  std::vector<HttpHeader> headers;
  while (!pairs.empty()) {
    const size_t nameEnd = pairs.find('\n');
    const size_t valueEnd = pairs.find('\n', nameEnd + 1);
    // A pair without both newlines ends the reading and the pairs before it are kept. With no
    // newline at all, nameEnd + 1 wraps to 0 and the second search fails too.
    if (nameEnd == std::string_view::npos || valueEnd == std::string_view::npos) break;
    headers.emplace_back(pairs.substr(0, nameEnd), pairs.substr(nameEnd + 1, valueEnd - nameEnd - 1));
    pairs.remove_prefix(valueEnd + 1);
  }
  return headers;
}

// The buffers come from the page's _malloc, so they must go back through free, not delete.
struct Freed {
  void operator()(char* pointer) const { std::free(pointer); }
};
using MallocText = std::unique_ptr<char, Freed>;
}  // namespace

FetchInFlight::FetchInFlight(HttpRequest request, bool post) : Request(std::move(request)), Post(post) {
  // At least 1 ms, even for a zero or negative limit. The call below caps it at 1 << 30 ms, which
  // fits both the int parameter and the browser's timer. The temporary header text may die after
  // that call, since the page reads the strings and copies a POST body before it returns.
  const long long limit = std::max<long long>(1, Request.TimeLimit.count());
  Id = TierlandsFetchStart(Post ? "POST" : "GET", Request.Url.c_str(), HeaderPairs(Request.Headers).c_str(),
                           Request.Body.data(), static_cast<int>(Request.Body.size()),
                           static_cast<int>(std::min<long long>(limit, 1 << 30)), static_cast<int>(MaxAnswerBytes));
}

FetchInFlight::~FetchInFlight() {
  // This also drops an answer that the page has finished but Poll has not yet taken; otherwise its
  // entry would stay in the page's map.
  if (!IsDone()) TierlandsFetchAbort(Id);
}

void FetchInFlight::Poll() {
  // The entry is gone once taken, so asking again would look like a lost request.
  if (IsDone()) return;
  int status = 0;
  int bodyLength = 0;
  char* headers = nullptr;
  char* body = nullptr;
  char* error = nullptr;
  if (TierlandsFetchTake(Id, &status, &headers, &body, &bodyLength, &error) == 0) return;
  // Owned from here on, so each branch below frees the three buffers.
  const MallocText ownedHeaders(headers), ownedBody(body), ownedError(error);
  HttpResponse response;
  response.Status = status;
  // The length is passed on its own because a body may contain zero bytes and has no terminator.
  if (body) response.Body.assign(body, static_cast<size_t>(bodyLength));
  if (headers) response.Headers = HeadersOf(headers);
  const char* method = Post ? "POST" : "GET";
  // A null error means that the page knew no such id and wrote none of the outputs. The error text
  // is tested before the status, because an answer cut off for its size may still carry status
  // 200.
  if (!error) {
    End(FailedRequest(std::move(response), method, Request.Url, "the request was lost"));
  } else if (*error != '\0') {
    End(FailedRequest(std::move(response), method, Request.Url, error));
  } else if (status < 200 || status > 299) {
    // Worked out in its own statement because it reads response.Body, which the call below moves
    // away.
    std::string reason = StatusReason(status, response.Body);
    End(FailedRequest(std::move(response), method, Request.Url, std::move(reason)));
  } else {
    End(std::move(response));
  }
}

// The page's requests are the browser's.
std::unique_ptr<HttpInFlight> HttpClient::StartPost(HttpRequest request) {
  return std::make_unique<FetchInFlight>(std::move(request), true);
}

// The body length is passed for a GET as well, but the page attaches a body only to a POST.
std::unique_ptr<HttpInFlight> HttpClient::StartGet(HttpRequest request) {
  return std::make_unique<FetchInFlight>(std::move(request), false);
}

}  // namespace game
