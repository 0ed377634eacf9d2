/*
 * Turns a list of items into a JSON array and back, one item at a time. Faults thrown while
 * reading are caught here and handed back as error results.
 */
#include "game/records/catalogue_document.h"

#include "game/records/json_reader.h"
#include "game/records/record_json.h"

namespace game {

std::string WriteCatalogueDocument(const std::vector<Item>& items) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartArray();
  for (const Item& item : items) WriteItem(writer, item);
  writer.EndArray();
  return std::string(buffer.GetString(), buffer.GetSize());
}

base::Result<std::vector<Item>> ReadCatalogueDocument(std::string_view json) {
  std::string text;
  JsonDocument document;
  if (base::Result<> parsed = ParseJson(json, text, document, MemberNames::IgnoringCase); !parsed) {
    return parsed.Error();
  }
  try {
    JsonValueReader reader;
    reader.ExpectArray(document);
    std::vector<Item> items;
    items.reserve(document.Size());
    for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
      // Held while the item is read, so that a fault inside it is reported with its array index.
      const auto step = reader.AtIndex(i);
      items.push_back(ReadItem(reader, document[i]));
    }
    return items;
  } catch (DocumentFault& fault) {
    // One bad item refuses the whole catalogue; those already read are dropped.
    return std::move(fault.Error);
  }
}

}  // namespace game
