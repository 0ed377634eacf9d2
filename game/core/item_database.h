// The item catalogue and the questions every rule asks about items.
//
// Items are found by names the rules build themselves, always in capitals:
//   base resource of kind K, tier n     "T" + n + "_" + K + "_BASE"      K: MINERAL, WOOD, LEATHER
//   refined resource                    "T" + n + "_" + K
//   elemental good of element E         "T" + n + "_" + E                E: FIRE, ICE, LIGHTNING, EARTH
//   seed of a good                      the good's name + "_SEED"
//   tool of kind K                      "T" + n + "_" + K + "_TOOL"
//   companion token of element E        "T" + n + "_" + E + "_COMPANION"
// Armour and weapons are never looked up by a built name. Pictures live under "Sprites/Items/".
//
// All operations are static and run on the main thread; those that look into a catalogue take the session's
// (GameSession::Catalogue) first. Lookups hand back copies: a catalogue load replaces every entry, and the
// records keep their own copies of items anyway.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "engine/platform/resources.h"
#include "game/core/item_catalogue.h"
#include "game/records/enums.h"
#include "game/records/item.h"

namespace game {

class ItemDatabase {
 public:
  // Reads a catalogue document (a JSON array of items) and makes it the whole of catalogue, dropping the
  // entries of an earlier load. On failure the catalogue is unchanged, and the reader's error is returned and
  // written to the error log.
  static base::Result<> LoadItemDatabaseFromDocument(ItemCatalogue& catalogue, std::string_view document);

  // The first catalogue item whose Name equals name in capitals ("t1_wood_base" finds "T1_WOOD_BASE"); none
  // when there is none. Catalogue names are not converted: an entry named in small letters is never found.
  static std::optional<Item> GetItemByName(const ItemCatalogue& catalogue, std::string_view name);
  // The same entry in the catalogue itself, found through an index by name; nullptr when there is none. Valid
  // until the catalogue next changes.
  static const Item* FindItemByName(const ItemCatalogue& catalogue, std::string_view name);

  // The good a seed grows into: its name without the ending "_SEED". An item that is not a Seed is logged and
  // answered the same way; none when the good is not in the catalogue.
  static std::optional<Item> GetBaseItemIdFromSeed(const ItemCatalogue& catalogue, const Item& seed);

  // The picture "Sprites/Items/" + (Image, or Name when Image is none) + ("_FARM" for the growing crop); none
  // when the resources hold no picture there or the name is not a single path segment.
  static std::optional<engine::Sprite> GetSprite(const Item& item, bool isFarm);

  // The slot background of a tier, "Sprites/Items/T" + tier + "_bg"; tier 0 is the empty slot. None if absent.
  static std::optional<engine::Sprite> GetBackgroundSprite(int32_t tier);

  // The craftable items of the catalogue sorted by Type, then Subtype (by value; ties keep catalogue order), only
  // those of Type filter unless filter is All: the craft screen's list.
  static std::vector<Item> GetCraftDatabase(const ItemCatalogue& catalogue, ItemTypes filter);

  // Whether the item's Name contains "_BASE"; an item that is not a Resource is logged and answered the same way.
  static bool IsBaseResource(const Item& item);

  // Kind tests, by member name. An item is a seed when its Subtype names a SeedTypes member and its Type is
  // Seed; a resource when its Subtype names a ResourceTypes member and its Type is Resource.
  static bool IsSeed(const Item& item);
  static bool IsSeed(SpecializationTypes specialization);
  static bool IsResource(const Item& item);
  static bool IsResource(SpecializationTypes specialization);
  // An item: its specialization names an ArmorTypes member, or its Type is Weapon.
  // A specialization: it names an ArmorTypes or a WeaponTypes member (values 0 to 18).
  static bool IsArmorOrWeapon(const Item& item);
  static bool IsArmorOrWeapon(SpecializationTypes specialization);
  // Its specialization names an ArmorTypes member.
  static bool IsArmor(const Item& item);
  // Armour, weapons and tools: what can be worn or held.
  static bool IsEquippable(const Item& item);
};

}  // namespace game
