// Farm plots: three per city, bought with crowns, planted with a seed of the city's element for one action
// point, ripening in real time, harvested through the harvest rule with a chance of a seed back.
//
// A plot is locked (no record), empty (a record without item), growing (a seed and its planting time) or ripe
// (the crop, time 0). The records are the player's FarmDatas in the order they were bought; the plot objects
// of the map show them by city (PlotsOfCities). Buying, planting and harvesting act only on a plot of the city
// the token stands in. All static, on the main thread, on the record of the session each takes first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/records/farm_data.h"
#include "game/records/item.h"
#include "game/records/item_data.h"

namespace game {

class GameSession;

class FarmManager {
 public:
  static constexpr int32_t NumberSlotsPerCity = 3;
  static constexpr int32_t NumberOfCities = 4;
  static constexpr int32_t TutorialGrowSeconds = 30;  // the tutorial's seed ripens this soon, whatever it is

  // A seed's grow time in seconds: half its GrowSpeed, rounded half to even.
  static int32_t GetGrowSpeed(const Item& item);
  // Seconds until the plot's item is due (grow time + start - now); negative once due.
  static int32_t RemainingSeconds(const FarmData& farm);
  // How long the plot's crop grows in all, for its bar: the tutorial's 30 seconds for the tutorial's own crop,
  // else its seed's grow time; 0 for an empty plot.
  static int32_t GetGrowSeconds(GameSession& session, const FarmData& farm);

  // For each of the NumberSlotsPerCity x NumberOfCities plot objects in order (city 1's three first), the
  // index in FarmDatas of the record it shows, none for a locked plot. Records beyond three in a city, or of a
  // city outside 1 to 4, are left out with a log line.
  static std::vector<std::optional<size_t>> PlotsOfCities(GameSession& session);
  // Binds the map's plot objects again (nothing without a map screen).
  static void GenerateFarmSlotsTilemap(GameSession& session);

  // A tap on the plot object placeInCity (0 to 2) of city plotCityId showing the record farmIndex (none:
  // locked). A city's plots are bought in order, so of its locked plots only the next one offers the purchase;
  // the ones after it say they wait for it.
  static void OnClickEvent(GameSession& session, std::optional<size_t> farmIndex, int32_t plotCityId,
                           int32_t placeInCity);
  // Whether the locked plot placeInCity of city cityId is the one a purchase there opens next.
  static bool IsNextPlot(GameSession& session, int32_t cityId, int32_t placeInCity);
  // Buys a plot in the city the token stands in; refused at three plots there and without enough crowns.
  static void BuySlotAction(GameSession& session);
  // Starts the seed choice for the empty plot farmIndex: the chest opens on the seeds.
  static void PlantSeedAction(GameSession& session, size_t farmIndex);
  // Plants one of the chest entry seed in the plot waiting for a seed, for one action point.
  static void PlantSeed(GameSession& session, ItemData& seed);
  // The ripening test of a growing plot: once its time is up its seed becomes the crop. True when it ripened
  // now; a crop missing from the catalogue leaves the seed growing, with a log line.
  static bool Ripen(GameSession& session, size_t farmIndex);
  // Harvests the ripe plot farmIndex: the crop through the harvest rule, maybe a seed back; the plot is empty.
  static void HarvestPlot(GameSession& session, size_t farmIndex);
};

}  // namespace game
