/*
 * Fills the item catalogue from a document and answers lookups, kind tests and picture requests
 * about items. Nothing is kept here between calls: the catalogue and the item arrive as arguments.
 * A name lookup is put into ASCII capitals and goes through ItemCatalogue::Find; the seed lookup
 * cuts the ending off and takes the same path. Several kind tests convert a value into another
 * enumeration by member name, so they depend on how the members are spelled.
 */
#include "game/core/item_database.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "base/ascii_case.h"
#include "engine/platform/error_log.h"
#include "game/core/utils.h"
#include "game/records/catalogue_document.h"
#include "game/records/enum_names.h"

namespace game {

namespace {

constexpr std::string_view SeedEnding = "_SEED";

constexpr std::string_view ItemSprites = "Sprites/Items/";

// A picture name comes from the catalogue the server sends: it may name a file in the items folder, never
// reach outside it.
bool IsSinglePathSegment(std::string_view name) {
  // The length 3 makes the NUL one of the refused characters: a view made from the bare literal
  // would end before it and hold only the two slashes.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool IsArmorType(SpecializationTypes specialization) {
  return ConvertByName<ArmorTypes>(specialization).has_value();
}

}  // namespace

base::Result<> ItemDatabase::LoadItemDatabaseFromDocument(ItemCatalogue& catalogue, std::string_view document) {
  base::Result<std::vector<Item>> read = ReadCatalogueDocument(document);
  if (!read) {
    engine::ErrorLog::Write("LoadItemDatabase() could not read the catalogue: " + read.Error().ToString());
    return read.Error();
  }
  // Reached only after a successful read, so a failed one leaves the old entries in place. The
  // whole list is replaced here, so pointers from FindItemByName must not be kept across a load.
  catalogue.Database = std::move(read.Value());
  return {};
}

const Item* ItemDatabase::FindItemByName(const ItemCatalogue& catalogue, std::string_view name) {
  return catalogue.Find(base::AsciiUpperCase(name));
}

std::optional<Item> ItemDatabase::GetItemByName(const ItemCatalogue& catalogue, std::string_view name) {
  if (const Item* found = FindItemByName(catalogue, name)) return *found;
  return std::nullopt;
}

std::optional<Item> ItemDatabase::GetBaseItemIdFromSeed(const ItemCatalogue& catalogue, const Item& seed) {
  if (seed.Type != ItemTypes::Seed) {
    engine::ErrorLog::Write("GetBaseItemIdFromSeed() is not a Seed item : " + seed.Name);
  }
  // A name too short to carry the ending names no good at all.
  if (seed.Name.size() < SeedEnding.size()) return std::nullopt;
  // The last five characters are cut by length, without being compared: "T1_FIRE_SEED" gives
  // "T1_FIRE". Sizes are unsigned, so without the test above a shorter name would make the
  // subtraction wrap round.
  return GetItemByName(catalogue, std::string_view(seed.Name).substr(0, seed.Name.size() - SeedEnding.size()));
}

std::optional<engine::Sprite> ItemDatabase::GetSprite(const Item& item, bool isFarm) {
  // An empty Image is still a name: only a missing one falls back to Name.
  std::string picture = item.Image.value_or(item.Name);
  // Checking before the suffix is added is enough, because "_FARM" holds no separator.
  if (!IsSinglePathSegment(picture)) {
    engine::ErrorLog::Write("GetSprite() refused the picture name of " + item.Name + ": it is not a plain name");
    return std::nullopt;
  }
  if (isFarm) picture += "_FARM";
  return engine::Resources::LoadSprite(std::string(ItemSprites) + picture);
}

std::optional<engine::Sprite> ItemDatabase::GetBackgroundSprite(int32_t tier) {
  return engine::Resources::LoadSprite(std::string(ItemSprites) + "T" + std::to_string(tier) + "_bg");
}

std::vector<Item> ItemDatabase::GetCraftDatabase(const ItemCatalogue& catalogue, ItemTypes filter) {
  std::vector<Item> craftable;
  std::copy_if(catalogue.Database.begin(), catalogue.Database.end(), std::back_inserter(craftable),
               [](const Item& item) { return item.IsCraftable; });
  // Stable, because items equal in Type and Subtype must stay in catalogue order; std::sort could
  // exchange them.
  std::stable_sort(craftable.begin(), craftable.end(), [](const Item& a, const Item& b) {
    return std::pair(a.Type, a.Subtype) < std::pair(b.Type, b.Subtype);
  });
  // Erasing keeps the order of the remaining entries, so the filter can follow the sort.
  if (filter != ItemTypes::All)
    std::erase_if(craftable, [filter](const Item& item) { return item.Type != filter; });
  return craftable;
}

bool ItemDatabase::IsBaseResource(const Item& item) {
  if (item.Type != ItemTypes::Resource) {
    engine::ErrorLog::Write("IsBaseResource() is not a Resource : " + item.Name);
  }
  return item.Name.find("_BASE") != std::string::npos;
}

bool ItemDatabase::IsSeed(const Item& item) {
  return ConvertByName<SeedTypes>(item.Subtype).has_value() && item.Type == ItemTypes::Seed;
}

bool ItemDatabase::IsSeed(SpecializationTypes specialization) {
  return ConvertByName<SeedTypes>(specialization).has_value();
}

bool ItemDatabase::IsResource(const Item& item) {
  // Both tests are needed: a wood tool has the Subtype Wood just as a wood resource does, and Type
  // tells them apart.
  return ConvertByName<ResourceTypes>(item.Subtype).has_value() && item.Type == ItemTypes::Resource;
}

bool ItemDatabase::IsResource(SpecializationTypes specialization) {
  return ConvertByName<ResourceTypes>(specialization).has_value();
}

bool ItemDatabase::IsArmorOrWeapon(const Item& item) {
  return IsArmor(item) || item.Type == ItemTypes::Weapon;
}

bool ItemDatabase::IsArmorOrWeapon(SpecializationTypes specialization) {
  return IsArmorType(specialization) || ConvertByName<WeaponTypes>(specialization).has_value();
}

// An item whose names match no specialization is judged by the LightArmor that
// GetSpecializationTypesEnum falls back to.
bool ItemDatabase::IsArmor(const Item& item) { return IsArmorType(Utils::GetSpecializationTypesEnum(item)); }

bool ItemDatabase::IsEquippable(const Item& item) {
  return IsArmorOrWeapon(item) || item.Type == ItemTypes::Tool;
}

}  // namespace game
