// The router's answer as the HTTP layer gets it: the network thread's own (one left for Later waited for,
// as the writer's thread sends it), or else a storage thread's.
#pragma once

#include <future>
#include <utility>

#include "server/routes/api_router.h"

namespace server::testing {

// The answer the network thread makes, a Later one waited for; none when it goes to a storage thread.
inline std::optional<HttpResponse> NetworkThreadAnswer(ApiRouter& router, const HttpRequest& request) {
  auto answer = router.AnswerWithoutStorage(request);
  if (!answer || !answer->Later) return answer;
  std::promise<HttpResponse> sent;
  answer->Later([&sent](HttpResponse response) { sent.set_value(std::move(response)); });
  return sent.get_future().get();
}

inline HttpResponse AnswerAsServed(ApiRouter& router, const HttpRequest& request) {
  auto answer = NetworkThreadAnswer(router, request);
  return answer ? std::move(*answer) : router.Handle(request);
}

}  // namespace server::testing
