// The bodies the web API answers with: the "Datas" envelope in its three forms, and short JSON errors; and
// the one answer to a request whose making failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/http/http_response.h"

namespace server {

// {"Datas":"…"}: the text as one JSON string (a stored save document travels this way).
std::string DatasText(std::string_view text);
// {"Datas":n}
std::string DatasNumber(int64_t number);
// {"Datas":null}
std::string DatasNull();
// {"Error":"…"}
std::string ErrorBody(std::string_view message);
// A size for a refusal's message: "1 MiB", "64 KiB", or "1000 bytes" when it is no whole number of either.
std::string SizeText(size_t bytes);
// The text as a JSON string literal, quotes included; UTF-8 passes through unchanged.
std::string JsonString(std::string_view text);

// Called in a catch block for std::exception: the answer to the one being handled, written to the error log. A
// storage failure (StorageError) is a 503, anything else a 500 that tells nothing of it.
HttpResponse FailureAnswer();

}  // namespace server
