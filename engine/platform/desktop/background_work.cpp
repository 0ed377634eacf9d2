/*
 * Sets the desktop policy to async alone, so work is never deferred.
 */
#include "engine/platform/background_work.h"

namespace engine {

const std::launch BackgroundWork = std::launch::async;

}  // namespace engine
