// Player support from the command line, on the same storage as the server, whether it runs or not.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "server/storage/storage.h"

namespace server {

// Runs "record get D", "record put D FILE", "device reset D", "records unused" or "records prune" (records
// saved once and made over a day before `now`, Unix seconds: listed, or removed with their device secrets).
// Prints the result to `out` (the document for "record get", one "DEVICE MADE-AT" line a record for the
// records commands, nothing else there) and problems and summaries to `err`. Returns the exit status: 0
// done, 1 refused or failed (no such record, a file that is not D's save document, a storage error), 2 not
// a command.
int RunOperatorCommand(const std::vector<std::string>& words, Storage& storage, int64_t now, std::ostream& out,
                       std::ostream& err);

}  // namespace server
