/*
 * Holds the one installed table and translates through it; the substitution of line breaks and
 * placeholders is a plain text replacement.
 */
#include "engine/platform/localization_table.h"

namespace engine {

namespace {
// Not owned: installing another table, or null to have none, does not destroy the previous one.
LocalizationTable* installed = nullptr;
}

LocalizationTable* LocalizationTable::Current() { return installed; }

void LocalizationTable::Install(LocalizationTable* table) { installed = table; }

std::optional<std::string> LocalizationTable::Translate(std::string_view key) {
  if (!installed) return std::nullopt;
  std::optional<std::string> text = installed->Text(key);
  if (!text) return std::nullopt;
  return ReplaceAll(std::move(*text), "\\n", "\n");
}

std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view value) {
  if (placeholder.empty()) return text;
  // The search resumes after the inserted value, so a value containing the placeholder is not
  // expanded again: replacing "a" with "aa" in "a" gives "aa" and stops.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

}  // namespace engine
