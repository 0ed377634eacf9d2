// The catalogue document: the JSON array of Item the web API serves, read in array order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "game/records/item.h"

namespace game {

std::string WriteCatalogueDocument(const std::vector<Item>& items);

// Same member rules as the save document; refused with the path of the fault ("[12].Type: ...").
base::Result<std::vector<Item>> ReadCatalogueDocument(std::string_view json);

}  // namespace game
