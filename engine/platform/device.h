// Facts about this installation and the machine it runs on, and the hand-off of links to the desktop.
// Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Device {
 public:
  // This installation's identifier: 32 lowercase hexadecimal digits drawn from the secure random source the
  // first time and kept in <data folder>/device-id, so it stays the same across runs. The web API keys the player's
  // record by it. A missing or malformed file gets a new identifier (logged); when it cannot be saved the
  // new one still holds for the rest of the run. Uses DataDirectory::Current() unless given a folder.
  static std::string UniqueIdentifier();
  static std::string UniqueIdentifier(const std::filesystem::path& dataFolder);

  // The language the user's locale asks for (LC_ALL, then LC_MESSAGES, then LANG, as POSIX orders them):
  // "French" for fr ("fr_FR.UTF-8", "fr_CA", "fr"), "English" for en, "Unknown" for anything else or none.
  static std::string SystemLanguage();

  // The version text of this build ("1.0").
  static std::string_view Version();

  // Opens url with the desktop's handler (xdg-open) or in a new browser tab (see HandOverUrl). Only http://,
  // https:// and market:// links are opened; anything else, or a link holding spaces or control characters, is
  // refused with an error-log line. True when the handler started.
  static bool OpenUrl(std::string_view url);
  // Whether OpenUrl would hand url over.
  static bool IsOpenableUrl(std::string_view url);
};

}  // namespace engine
