// A test that needs a service this machine lacks (a PostgreSQL server, a Secret Service daemon) is skipped on a
// developer's machine but fails in CI (CI=true), where the test command installs every service the suite uses:
// there a skip would be a test that silently never ran.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace tierlands::testing {

inline bool EveryServiceRequired() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace tierlands::testing

// Skips the test with reason, or fails it with reason under CI=true. Returns from the test function.
#define TIERLANDS_SKIP_WITHOUT_SERVICE(reason)                                                        \
  do {                                                                                                \
    const std::string tierlandsReason = (reason);                                                     \
    if (::tierlands::testing::EveryServiceRequired())                                                 \
      FAIL() << tierlandsReason << " (CI=true: the test command installs every service, so it must run)"; \
    GTEST_SKIP() << tierlandsReason;                                                                  \
  } while (false)
