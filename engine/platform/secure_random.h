// The system's secure random source (getentropy: the kernel's, or the browser's crypto), for secrets and
// identifiers that must not be guessed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Fills `size` bytes; false when the system gives no randomness (logged by the caller).
bool SecureRandomBytes(unsigned char* out, size_t size);

// `length` characters drawn uniformly from [A-Za-z0-9]; none when the source fails.
std::optional<std::string> SecureRandomText(size_t length);

}  // namespace engine
