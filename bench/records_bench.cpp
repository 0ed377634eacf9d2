// The save document the server reads on every post: a full chest of 300 entries (about 85 KB), the six
// complete specialization maps, 12 farm plots and 8 companions. Budget: write and read each under 1 ms;
// BareParse is RapidJSON's own DOM parse of the same bytes, the ceiling for reading. CheckSave is the
// server's one-pass check of every posted save, on a player well into the game (110 chest entries, about
// 40 KB, the size of the server's load benchmark); a changed save's time goes nearly half to it.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

#include "game/records/enum_names.h"
#include "game/records/save_check.h"
#include "game/records/save_document.h"

namespace {

using namespace game;

// Every field follows from the id, the type and the subtype, so the same arguments give the same
// item. Id 100 as a Resource gets tier 5 (1 + 100 % 6), one craft, no durability and no seed
// chance, and is craftable and stackable.
Item CatalogueItem(int32_t id, ItemTypes type, ItemSubtypes subtype) {
  Item item;
  item.Id = id;
  item.MaxDurability = type == ItemTypes::Tool ? 10 * (1 + id % 6) : 0;
  item.Name = "T" + std::to_string(1 + id % 6) + "_" + std::string(EnumName(subtype)) + "_" + std::string(EnumName(type));
  // Two ids in three keep the default image, so the document mixes items with and without one of
  // their own.
  if (id % 3 == 0) item.Image = std::string(EnumName(subtype)) + "_" + std::string(EnumName(type));
  item.Tier = 1 + id % 6;
  item.NbCrafts = 1 + id % 4;
  item.SeedChance = type == ItemTypes::Seed ? 33 : 0;
  item.IsCraftable = id % 2 == 0;
  item.IsEnchantable = type == ItemTypes::Weapon || type == ItemTypes::Armor;
  item.GrowSpeed = type == ItemTypes::Seed ? 600 * item.Tier : 0;
  item.Type = type;
  item.Subtype = subtype;
  item.Stackable = type == ItemTypes::Resource || type == ItemTypes::Seed;
  return item;
}

// Reads no clock and no random source, so each call with the same count builds the same player and
// timings stay comparable between runs. Only the chest grows with chestEntries; the rest, the 300
// unlocked slots included, stays the same.
Player FullPlayer(int32_t chestEntries = 300) {
  Player player;
  for (int32_t i = 0; i < 8; ++i) {
    player.WoodsTiles.push_back({i * 3 - 10, 20 - i});
    player.HuntsTiles.push_back({-i, i * 2 - 7});
  }
  player.CurrentCity = City(2, {6, -4}, Elements::Ice);
  player.VersionNumber = "1.0.7";
  player.PushId = "5f1c9a2e-8d4b-4c7e-9a61-2b3c4d5e6f70";
  player.Name = "Camille Durand";
  player.Pseudo = "Forgeronne";
  player.Email = "camille@example.org";
  player.IdToken = std::string(900, 'k');
  player.DeviceUniqueIdentifier = "a1b2c3d4e5f60718";
  player.Crowns = 12840;
  player.NbChestSlotsUnlocked = 300;

  const ItemTypes types[] = {ItemTypes::Resource, ItemTypes::Seed,  ItemTypes::Armor, ItemTypes::Helmet,
                             ItemTypes::Weapon,   ItemTypes::Tool, ItemTypes::Boots, ItemTypes::Companion};
  for (int32_t i = 0; i < chestEntries; ++i) {
    // Types repeat every 8 entries and subtypes every 14, so a pair comes back only after 56
    // entries.
    const ItemTypes type = types[i % std::size(types)];
    const auto subtype = static_cast<ItemSubtypes>(i % 14);
    // One entry in five carries an element and a level. Entry 10 is an Armor of subtype 10 with
    // the numbers 11 and 10, element 3 and level 2; entry 11 has no element and level 0.
    const bool enchanted = i % 5 == 0;
    ItemData entry(CatalogueItem(100 + i, type, subtype), 1 + i % 40, 10 * (i % 9),
                   enchanted ? std::optional(static_cast<Elements>(1 + i % 4)) : std::nullopt, enchanted ? 1 + i % 3 : 0);
    // Entries 0, 37, 74 and so on: 9 of 300, or 3 of 110.
    entry.IsEquipped = i % 37 == 0;
    player.ChestItems.push_back(entry);
  }
  for (int32_t i = 0; i < 12; ++i) {
    FarmData plot;
    // Plots 2, 5, 8 and 11 stay without an item, so both forms of a plot are written and read. Ids
    // from 500 stay clear of the chest's 100 to 399.
    if (i % 3 != 2) plot.Item = CatalogueItem(500 + i, ItemTypes::Seed, ItemSubtypes::Fire);
    plot.StartTimestamp = 1766400000 + i * 60;
    // Integer division puts three plots in each of cities 1 to 4: plot 7 is in city 3 at (7, -7).
    plot.City = City(1 + i / 3, {i, -i}, static_cast<Elements>(1 + i / 3));
    player.FarmDatas.push_back(plot);
  }
  for (int32_t i = 0; i < 4; ++i) {
    Dungeon dungeon;
    dungeon.Element = static_cast<Elements>(1 + i);
    dungeon.Floor = 3 + i;
    player.Dungeons.push_back(dungeon);
  }
  for (int32_t i = 0; i < 8; ++i) {
    player.Companions.emplace_back(1 + i % 6, static_cast<ItemSubtypes>(i % 3), 1800 * (1 + i), 5 + i,
                                   City(1 + i / 2, {i, i}, static_cast<Elements>(1 + i / 2)));
  }
  // Goes through the enum's members rather than a fixed list, so the six maps get an entry for
  // each one EnumMembers gives. Tiers wrap within 1 to 6.
  for (SpecializationTypes type : EnumMembers<SpecializationTypes>()) {
    const int32_t value = static_cast<int32_t>(type);
    player.SpecializationsXp.Set(type, value * 1375);
    player.SpecializationsTier.Set(type, 1 + value % 6);
    player.NbCraftsByType.Set(type, value * 11);
    player.NbHarvestsByType.Set(type, value * 23);
    player.NbPlantsByType.Set(type, value * 2);
    player.NbEnchantsByType.Set(type, value);
  }
  return player;
}

// Built on the first call and kept, so the benchmarks that share it work on the same bytes and
// don't pay for writing it again.
const std::string& Document() {
  static const std::string document = WriteSaveDocument(FullPlayer());
  return document;
}

// The player is made before the loop and Document() is called after it, so only the writing is
// timed.
void WriteSave(benchmark::State& state) {
  const Player player = FullPlayer();
  for (auto _ : state) benchmark::DoNotOptimize(WriteSaveDocument(player));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
  state.counters["bytes"] = static_cast<double>(Document().size());
}
BENCHMARK(WriteSave)->Unit(benchmark::kMicrosecond);

void ReadSave(benchmark::State& state) {
  const std::string& document = Document();
  for (auto _ : state) {
    // The result lives inside the loop, so the time covers building the Player and freeing it
    // again.
    base::Result<Player> read = ReadSaveDocument(document);
    if (!read.Ok()) state.SkipWithError(read.Error().ToString().c_str());
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(ReadSave)->Unit(benchmark::kMicrosecond);

void BareParse(benchmark::State& state) {
  const std::string& document = Document();
  for (auto _ : state) {
    // A new DOM each time, so its allocations and their release count here as the Player's do in
    // ReadSave.
    rapidjson::Document parsed;
    // This parse leaves its input untouched; an in-situ one would overwrite the shared document
    // that later iterations read.
    parsed.Parse(document.c_str(), document.size());
    if (parsed.HasParseError()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BareParse)->Unit(benchmark::kMicrosecond);

void CheckSave(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count. It is smaller than Document(), so compare bytes per second with ReadSave, not time per
  // iteration.
  static const std::string document = WriteSaveDocument(FullPlayer(110));
  for (auto _ : state) {
    base::Result<SaveSummary> checked = CheckSaveDocument(document);
    if (!checked.Ok()) state.SkipWithError(checked.Error().ToString().c_str());
    benchmark::DoNotOptimize(checked);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
  state.counters["bytes"] = static_cast<double>(document.size());
}
BENCHMARK(CheckSave)->Unit(benchmark::kMicrosecond);

}  // namespace
