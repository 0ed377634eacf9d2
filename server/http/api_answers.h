// The bodies the web API answers with: the "Datas" envelope in its three forms, and short JSON errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace server
