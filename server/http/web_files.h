// The game's web build, served from a folder (--web-root) at "/" beside the web API: GET and HEAD of the
// folder's files with their media types (application/wasm for the game), the brotli or gzip form kept beside
// a file (NAME.br, NAME.gz) when the browser accepts it, a year's cache lifetime for the files whose names
// carry their contents' hash (tierlands.0e4d1614c38d.wasm) and none for the rest (the entry page names the
// current ones). "/" and a folder's "/" are its index.html.
//
// Never a file outside the folder: the path is decoded once, and any ".." or "." segment, backslash, NUL or
// encoded slash refuses it (404); what is left is resolved through symbolic links and must still lie inside
// the folder, and be a regular file. Thread-safe (reads the disk at each request).
#pragma once

#include <filesystem>
#include <optional>

#include "server/http/http_request.h"
#include "server/http/http_response.h"

namespace server {

class WebFiles {
 public:
  // root must be an existing folder.
  explicit WebFiles(const std::filesystem::path& root);

  // The answer for a request outside the web API ("/api/…", "/healthz" and "/readyz" are the API's: none).
  std::optional<HttpResponse> Answer(const HttpRequest& request) const;

 private:
  std::filesystem::path Root;  // canonical
};

}  // namespace server
