/*
 * Supplies the installation's identifier, reads the player's language from the locale and vets
 * links before they leave the game. UniqueIdentifier tries the copy in memory, then the file, then
 * MakeIdentifier, and remembers the result. That copy sits in statics without a lock, which is why
 * calls must stay on one thread.
 */
#include "engine/platform/device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/platform/data_directory.h"
#include "engine/platform/error_log.h"
#include "engine/platform/secure_random.h"
#include "engine/platform/url_hand_over.h"
#include "engine/platform/whole_file.h"

namespace engine {

namespace {
constexpr size_t IdentifierBytes = 16;
constexpr const char* IdentifierFile = "device-id";

// Uppercase digits are refused too, since RandomIdentifier writes only lowercase ones.
bool IsIdentifier(std::string_view text) {
  return text.size() == IdentifierBytes * 2 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<std::string> RandomIdentifier() {
  unsigned char bytes[IdentifierBytes];
  if (!SecureRandomBytes(bytes, sizeof bytes)) return std::nullopt;
  static constexpr char Digits[] = "0123456789abcdef";
  std::string identifier;
  for (unsigned char byte : bytes) {
    // High half first: byte 0xAF becomes "af", so 16 bytes give 32 digits.
    identifier += Digits[byte >> 4];
    identifier += Digits[byte & 0xF];
  }
  return identifier;
}

std::string Trimmed(std::string text) {
  auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  // base() points just past the last non-space character. For text that is all spaces it is
  // begin(), so everything goes and the next erase finds nothing to do.
  text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
  return text;
}

// Returns a usable identifier even when saving fails; only a failed random source ends the
// program.
std::string MakeIdentifier(const std::filesystem::path& file) {
  std::optional<std::string> identifier = RandomIdentifier();
  if (!identifier) {
    // Without randomness any identifier could collide with another player's record on the server: a machine
    // without a random source is broken, not a case to recover from.
    ErrorLog::Write("Device: the system's random source failed; no device identifier can be made");
    std::abort();
  }
  base::Result<> saved = DataDirectory::Ensure(file.parent_path());
  // Runs only once the folder exists. The newline makes the file 33 bytes long; Trimmed takes it
  // off again before the length check on reading.
  if (saved) saved = WholeFile::WriteAtomically(file, *identifier + "\n", 0644);
  if (!saved) {
    ErrorLog::Write("Device: the new device identifier was not saved and will change at the next start: " +
                    saved.Error().Message);
  }
  return *identifier;
}

// The locale's language part: "fr_FR.UTF-8@euro" -> "fr".
std::string LanguageCode(std::string_view locale) {
  // With no separator, as in "fr", end is npos and substr keeps the whole text.
  size_t end = locale.find_first_of("_.@");
  std::string code(locale.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return code;
}

// The first variable that is set and not empty wins, so an empty LC_ALL does not hide LANG. The
// view points into the environment, so use it before the environment changes.
std::string_view LocaleSetting() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
  }
  return "";
}

// Makes untrusted text fit for one log line: line breaks and other unprintable bytes become '?',
// and anything past 80 bytes is cut and marked with "...".
std::string Printable(std::string_view text) {
  constexpr size_t Shown = 80;
  std::string shown;
  for (char c : text.substr(0, Shown)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  if (text.size() > Shown) shown += "...";
  return shown;
}
}  // namespace

std::string Device::UniqueIdentifier() { return UniqueIdentifier(DataDirectory::Current()); }

std::string Device::UniqueIdentifier(const std::filesystem::path& dataFolder) {
  // Kept for the run, so an identifier that could not be saved still does not change under the game.
  static std::filesystem::path knownFolder;
  static std::string known;
  // Only the last folder asked for is remembered; another folder goes back to its own file.
  if (!known.empty() && knownFolder == dataFolder) return known;

  std::filesystem::path file = dataFolder / IdentifierFile;
  std::string identifier;
  std::error_code missing;
  // The error_code overload reports failure as false instead of throwing. A missing file, as on a
  // first run, goes on to MakeIdentifier without a log line here.
  if (std::filesystem::exists(file, missing)) {
    base::Result<std::string> text = WholeFile::Read(file);
    if (text && IsIdentifier(Trimmed(text.Value()))) {
      identifier = Trimmed(text.Value());
    } else {
      ErrorLog::Write("Device: " + (text ? file.string() + " does not hold a device identifier" : text.Error().Message) +
                      "; making a new one");
    }
  }
  if (identifier.empty()) identifier = MakeIdentifier(file);
  knownFolder = dataFolder;
  known = identifier;
  return identifier;
}

std::string Device::SystemLanguage() {
  std::string code = LanguageCode(LocaleSetting());
  if (code == "fr") return "French";
  if (code == "en") return "English";
  return "Unknown";
}

std::string_view Device::Version() { return TIERLANDS_VERSION; }

bool Device::IsOpenableUrl(std::string_view url) {
  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd + 3 == url.size()) return false;
  std::string scheme(url.substr(0, schemeEnd));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https" && scheme != "market") return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return std::iscntrl(c) || c == ' '; });
}

bool Device::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    ErrorLog::Write("Device: refused to open \"" + Printable(url) +
                    "\": only http://, https:// and market:// links without spaces are opened");
    return false;
  }
  return HandOverUrl(url);
}

}  // namespace engine
