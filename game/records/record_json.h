// The JSON form of the records, shared by the save and the catalogue documents. A record is an object with
// its members in declared order (the Player in the order the save document lists them); enumerations are
// numbers; the specialization maps are objects keyed by member name in insertion order; an absent record or
// text is null; a cell is {"x":..,"y":..}. Reading applies the document rules (see save_document.h) and
// fails through the reader with the member path.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "game/records/item.h"
#include "game/records/json_value_reader.h"
#include "game/records/player.h"

namespace game {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void WriteItem(JsonWriter& writer, const Item& item);
void WritePlayer(JsonWriter& writer, const Player& player);

Item ReadItem(JsonValueReader& reader, const JsonValue& value);
Player ReadPlayer(JsonValueReader& reader, const JsonValue& value);

}  // namespace game
