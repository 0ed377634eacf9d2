/*
 * Turns a Player into JSON text and back, returning refusals as errors, whether ParseJson reports
 * them or the record readers throw them.
 */
#include "game/records/save_document.h"

#include "game/records/json_reader.h"
#include "game/records/record_json.h"

namespace game {

std::string WriteSaveDocument(const Player& player) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  WritePlayer(writer, player);
  return std::string(buffer.GetString(), buffer.GetSize());
}

base::Result<Player> ReadSaveDocument(std::string_view json) {
  std::string text;
  JsonDocument document;
  if (base::Result<> parsed = ParseJson(json, text, document, MemberNames::IgnoringCase); !parsed) {
    return parsed.Error();
  }
  // Only DocumentFault becomes an error result; other exceptions pass to the caller.
  try {
    JsonValueReader reader;
    return ReadPlayer(reader, document);
  } catch (DocumentFault& fault) {
    return std::move(fault.Error);
  }
}

}  // namespace game
