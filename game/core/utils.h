// Small operations the whole game shares: the clock, translated texts, random draws, time and numeral texts,
// the colour of an enchantment, the specialization of an item and the reading of enumeration names.
// All static, all on the main thread. (The floating text of the interface lives with the widgets.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/color.h"
#include "game/records/enums.h"
#include "game/records/item.h"
#include "game/records/item_data.h"

namespace game {

class Utils {
 public:
  // Now, in whole seconds since 1970-01-01 00:00:00 UTC, read from engine::CurrentClock() with the fraction
  // cut toward zero. Every stored timestamp of the game uses this clock.
  static int32_t GetTimestamp();

  // The text of key in the localization table's current language, with every backslash followed by "n" turned
  // into a line break; none when no table is installed or the table has no such key.
  static std::optional<std::string> GetTranslationText(std::string_view key);

  // One shared generator serves every draw of the game. It is seeded from the device's entropy at start;
  // tests make the draws repeatable with SeedRandom (with the same standard library: the distributions are its).
  static void SeedRandom(uint32_t seed);
  // A uniform whole number from min to max, both included. Throws GameError when min > max.
  static int32_t RandomNumber(int32_t min, int32_t max);
  // A uniform index from 0 to count - 1, for picking an entry of a list. Throws GameError when count is 0.
  static size_t RandomIndex(size_t count);
  // A uniform real number from min to max, both included. Throws GameError when min > max.
  static float RandomReal(float min, float max);

  // "hh:mm:ss" of a number of seconds: days are dropped (90000 gives "01:00:00"), and a negative number gives
  // the text of its absolute value.
  static std::string GetTimeFromSeconds(int32_t seconds);
  // The same time in the fewest characters, for a timer as narrow as a map plot: "m:ss" under an hour
  // ("14:59", "0:30"), else hours and minutes ("1h05", "26h00"); a negative number gives its absolute value's.
  static std::string GetShortTimeFromSeconds(int32_t seconds);

  // The specialization an item belongs to: the member named Subtype + Type ("Light" + "Armor" -> LightArmor),
  // else the member named Subtype ("Wood" for a wood resource or tool), else LightArmor. Names keep their case.
  static SpecializationTypes GetSpecializationTypesEnum(const Item& item);

  // The member whose name is exactly name, letter case included ("Wood" -> Wood; "wood" names nothing).
  // A name that is no member throws GameError naming the enumeration and the text.
  static SpecializationTypes GetSpecializationTypesEnum(std::string_view name);
  static ItemTypes GetItemTypesEnum(std::string_view name);
  static ItemSubtypes GetItemSubTypesEnum(std::string_view name);
  static Elements GetElementsEnum(std::string_view name);

  // The colour of an entry's enchantment: red for Fire, blue for Ice, yellow for Lightning, green for Earth;
  // none for no entry (nullptr) or an entry without an element.
  static std::optional<Color> GetItemEnchantColor(const ItemData* entry);

  // The count on an entry's slot: the units of a stack, the uses left of a tool ("7/10"), the power of gear with
  // its enchantment level ("240P", "310P2"); nothing for a piece without power.
  static std::string GetItemCountText(const ItemData& entry);

  // The Roman numeral of a tier from 1 to 6 ("I" ... "VI"); the empty text for any other number.
  static std::string GetIntToRoman(int32_t tier);
};

}  // namespace game
