// How work that may leave the main thread is started (std::async's policy): on a thread of its own on the
// desktop; in the browser, which gives the game one thread, deferred until its result is asked for, so it runs
// on the main thread then. A caller polls with wait_for(0) and takes a deferred result as ready.
#pragma once

#include <future>

namespace engine {

extern const std::launch BackgroundWork;

}  // namespace engine
