/*
 * Gives the rules their clock, random draws, short texts and enumeration lookups. The draws share
 * one generator, the only state kept here, so each draw shifts the ones after it and a repeatable
 * run needs the same calls in the same order. Lookups from a text go through MemberNamed and throw
 * on an unknown name, while the specialization of an item always has an answer.
 */
#include "game/core/utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/core/clock.h"
#include "engine/platform/localization_table.h"
#include "game/core/game_error.h"
#include "game/core/numbers.h"
#include "game/records/enum_names.h"

namespace game {

namespace {

// Created and seeded from the device at the first use, whichever method that is; SeedRandom then
// replaces that state.
std::mt19937& SharedGenerator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

template <typename E>
E MemberNamed(std::string_view name) {
  if (auto value = EnumFromName<E>(name)) return *value;
  throw GameError(std::string(EnumTypeName<E>()) + " has no member named \"" + std::string(name) + "\"");
}

}  // namespace

// TruncateToInt saturates, so past 2147483647 seconds (January 2038) the timestamp stays at that
// value instead of wrapping to a negative one.
int32_t Utils::GetTimestamp() { return TruncateToInt(engine::CurrentClock().UnixSeconds()); }

std::optional<std::string> Utils::GetTranslationText(std::string_view key) {
  return engine::LocalizationTable::Translate(key);
}

void Utils::SeedRandom(uint32_t seed) { SharedGenerator().seed(seed); }

int32_t Utils::RandomNumber(int32_t min, int32_t max) {
  if (min > max) {
    throw GameError("RandomNumber: min " + std::to_string(min) + " is above max " + std::to_string(max));
  }
  // The distribution is built anew for each draw, so it carries nothing over and SeedRandom alone
  // decides what follows.
  return std::uniform_int_distribution<int32_t>(min, max)(SharedGenerator());
}

size_t Utils::RandomIndex(size_t count) {
  // With a count of 0, count - 1 would wrap to the largest size_t and the index could be anything.
  if (count == 0) throw GameError("RandomIndex: there is nothing to pick from (count 0)");
  return std::uniform_int_distribution<size_t>(0, count - 1)(SharedGenerator());
}

float Utils::RandomReal(float min, float max) {
  // Written as a negation so that a NaN bound is refused too: every comparison with NaN is false,
  // and min > max would let it through.
  if (!(min <= max)) {
    throw GameError("RandomReal: min " + std::to_string(min) + " is above max " + std::to_string(max));
  }
  // Takes nothing from the generator, so an empty range does not shift the later draws of a seeded
  // run.
  if (min == max) return min;
  // The distribution leaves out its upper end; widening it by one float lets max itself come up, and the
  // clamp keeps a value rounded past max inside the range.
  std::uniform_real_distribution<float> draw(min, std::nextafter(max, HUGE_VALF));
  return std::min(draw(SharedGenerator()), max);
}

std::string Utils::GetTimeFromSeconds(int32_t seconds) {
  const int64_t total = std::llabs(static_cast<int64_t>(seconds));  // 64 bits: the lowest int32 has no opposite
  const int64_t hours = total / 3600 % 24;
  const int64_t minutes = total / 60 % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(hours), static_cast<int>(minutes),
                static_cast<int>(total % 60));
  return text;
}

std::string Utils::GetShortTimeFromSeconds(int32_t seconds) {
  const int64_t total = std::llabs(static_cast<int64_t>(seconds));
  const int64_t hours = total / 3600;
  char text[24];
  // Seconds are dropped from an hour up: 3900 gives 1 hour and 65 % 60 = 5 minutes, "1h05". Below
  // that the minutes need no remainder, as they stay under 60: 899 gives "14:59".
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lldh%02lld", static_cast<long long>(hours), static_cast<long long>(total / 60 % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(total / 60), static_cast<long long>(total % 60));
  }
  return text;
}

SpecializationTypes Utils::GetSpecializationTypesEnum(const Item& item) {
  const std::string subtype(EnumName(item.Subtype));
  // The joined name goes first: Light and Armor give "LightArmor", while a wood tool finds no
  // joined member and is answered by "Wood" alone.
  if (auto both = EnumFromName<SpecializationTypes>(subtype + std::string(EnumName(item.Type)))) return *both;
  if (auto alone = EnumFromName<SpecializationTypes>(subtype)) return *alone;
  return SpecializationTypes::LightArmor;
}

SpecializationTypes Utils::GetSpecializationTypesEnum(std::string_view name) {
  return MemberNamed<SpecializationTypes>(name);
}

ItemTypes Utils::GetItemTypesEnum(std::string_view name) { return MemberNamed<ItemTypes>(name); }

ItemSubtypes Utils::GetItemSubTypesEnum(std::string_view name) { return MemberNamed<ItemSubtypes>(name); }

Elements Utils::GetElementsEnum(std::string_view name) { return MemberNamed<Elements>(name); }

std::optional<Color> Utils::GetItemEnchantColor(const ItemData* entry) {
  if (!entry) return std::nullopt;
  switch (entry->Element) {
    case Elements::Fire: return Color{1, 0, 0, 1};
    case Elements::Ice: return Color{0, 0, 1, 1};
    case Elements::Lightning: return Color{1, 0.92156863f, 0.015686275f, 1};
    case Elements::Earth: return Color{0, 1, 0, 1};
    case Elements::None: break;
  }
  return std::nullopt;
}

std::string Utils::GetItemCountText(const ItemData& entry) {
  // The first test that fits decides: a stackable item shows its units whatever its durability,
  // and power is shown only for an item that is neither stackable nor wears out.
  if (entry.Item.Stackable) return std::to_string(entry.Nb);
  if (entry.Item.MaxDurability > 0) return std::to_string(entry.Durability) + "/" + std::to_string(entry.Item.MaxDurability);
  if (entry.Power <= 0) return "";
  return std::to_string(entry.Power) + "P" + (entry.ElementLevel > 0 ? std::to_string(entry.ElementLevel) : "");
}

std::string Utils::GetIntToRoman(int32_t tier) {
  static constexpr const char* Numerals[] = {"I", "II", "III", "IV", "V", "VI"};
  // Keeps the index inside the six numerals: tier 4 reads position 3, "IV".
  if (tier < 1 || tier > 6) return {};
  return Numerals[tier - 1];
}

}  // namespace game
