// The localization table: a current language ("English" or "French") and the text of a key in it.
// Texts are stored as written by translators: the two characters backslash and "n" stand for a line break,
// which Translate turns into one, and placeholders such as "{TIER}" stand where ReplaceAll puts a value.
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

  // The text of key in the installed table's current language, each backslash and "n" turned into a line
  // break; none when no table is installed or the table has no such key.
  static std::optional<std::string> Translate(std::string_view key);
};

// The text with every occurrence of placeholder replaced by value ("{TIER}" -> "3"); an empty placeholder
// changes nothing.
std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view value);

}  // namespace engine
