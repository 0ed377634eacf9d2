// What a request's Transfer-Encoding says about how its body is framed. Only "chunked" frames a request
// body; a request whose last coding is something else has no length a reader can trust, and reading it
// as bodiless would serve its body as the next request (smuggling behind a proxy that reads it otherwise).
#pragma once

#include <string_view>

namespace server {

enum class TransferFraming {
  Chunked,        // "chunked" alone: the body is read chunk by chunk
  NotChunked,     // the last coding is not "chunked" ("gzip", "identity", "xchunked", "chunked, gzip"): 400
  OtherCodings,   // codings before the final "chunked" ("gzip, chunked"), which this server does not undo: 501
};

// The framing of a request from its Transfer-Encoding value (several fields joined by commas, in order).
TransferFraming ReadTransferFraming(std::string_view transferEncoding);

}  // namespace server
