// Random secrets, their hashes and their comparison: the API key, the device secrets.
#pragma once

#include <string>
#include <string_view>

namespace server {

// `length` characters drawn uniformly from [A-Za-z0-9] with the operating system's random source.
// Throws std::runtime_error when the random source fails.
std::string RandomToken(size_t length);

// Whether a device secret a client made is one the server binds: 32 to 128 characters of [A-Za-z0-9_-]
// (at least 190 bits when drawn at random, and plain header text).
bool IsAcceptableDeviceSecret(std::string_view secret);

// SHA-256 of the text, in lower-case hex: device secrets are kept only as this hash.
std::string Sha256Hex(std::string_view text);

// Compares two texts in time that depends only on their lengths, never on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace server
