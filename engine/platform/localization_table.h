// The localization table: a current language ("English" or "French") and the text of a key in it.
// Texts are stored as written by translators: the two characters backslash and "n" stand for a line break,
// which the game's GetTranslationText turns into one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LocalizationTable {
 public:
  virtual ~LocalizationTable() = default;
  virtual const std::string& CurrentLanguage() const = 0;
  // An unknown language is refused (returns false) and the current one stays.
  virtual bool SetCurrentLanguage(std::string_view language) = 0;
  // The text of key in the current language; none when the table has no such key.
  virtual std::optional<std::string> Text(std::string_view key) const = 0;

  // The table in use (none until one is installed); the installed table must outlive its use.
  static LocalizationTable* Current();
  static void Install(LocalizationTable* table);
};

}  // namespace engine
