// Player support from the command line, on the same storage as the server, whether it runs or not.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "server/storage/storage.h"

namespace server {

// Runs "record get D", "record put D FILE" or "device reset D". Prints the result to `out` (the document
// for "record get", nothing else there) and problems to `err`. Returns the exit status: 0 done, 1 refused
// or failed (no such record, a file that is not D's save document, a storage error), 2 not a command.
int RunOperatorCommand(const std::vector<std::string>& words, Storage& storage, std::ostream& out, std::ostream& err);

}  // namespace server
