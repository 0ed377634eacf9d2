/*
 * Answers none on the desktop, where no page holds the client.
 */
#include "engine/platform/page_origin.h"

namespace engine {

std::optional<std::string> PageOrigin() { return std::nullopt; }

}  // namespace engine
