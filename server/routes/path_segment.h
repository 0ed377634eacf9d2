// Route pieces taken from the request target.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// Decodes one percent-encoded path segment ("Jo%C3%A9l%2F2" gives "Joël/2"); '+' stays '+', as in any
// path. None when an escape is malformed ("%G1", a lone "%") or decodes to a NUL byte.
std::optional<std::string> PercentDecodeSegment(std::string_view segment);

// Whether the text may be a device identifier: 8 to 128 characters of [A-Za-z0-9_-].
bool IsValidDeviceId(std::string_view device);

}  // namespace server
