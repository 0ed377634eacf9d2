/*
 * Reads an alignment by trying each row name joined to each column name, and throws a FieldError
 * when the value is no string or no pair fits, leaving the output untouched.
 */
#include "engine/ui/text_alignment.h"

namespace engine {

void FieldReader<TextAlignment>::Read(const rapidjson::Value& json, LoadContext&, TextAlignment& out) {
  static constexpr std::pair<std::string_view, VerticalAlignment> rows[] = {
      {"Upper", VerticalAlignment::Top}, {"Middle", VerticalAlignment::Middle}, {"Lower", VerticalAlignment::Bottom}};
  static constexpr std::pair<std::string_view, HorizontalAlignment> columns[] = {
      {"Left", HorizontalAlignment::Left}, {"Center", HorizontalAlignment::Center},
      {"Right", HorizontalAlignment::Right}};
  if (json.IsString()) {
    std::string_view text = json.GetString();
    // The length is compared too, so nothing may stand between the names: "UpperLeft" has 5 + 4
    // letters, while "UpperMidLeft" is refused although both ends fit.
    for (auto [rowName, row] : rows)
      for (auto [columnName, column] : columns)
        if (text.size() == rowName.size() + columnName.size() && text.starts_with(rowName) &&
            text.ends_with(columnName))
          return void(out = {column, row});
  }
  throw FieldError("expected an alignment such as \"UpperLeft\", \"MiddleCenter\" or \"LowerRight\"");
}

}  // namespace engine
