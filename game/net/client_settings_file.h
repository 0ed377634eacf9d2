// DATA_DIR/client.json: the client's deployment settings as one JSON object of texts and numbers. One reader
// serves every part that takes settings from it (the web API's, the services'), so the file has one list of
// known members and a member one part does not know is never refused by another.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "base/result.h"

namespace game {

using ClientSettingsFile = std::map<std::string, std::string, std::less<>>;

// The members of dataFolder/client.json, numbers as text: none when there is no such file; an error that names
// the file and the member when it is not valid JSON, not an object, holds an unknown member or a member that
// is neither a text nor a number.
base::Result<ClientSettingsFile> ReadClientSettingsFile(const std::filesystem::path& dataFolder);

}  // namespace game
