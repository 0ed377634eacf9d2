// One companion offer or hire of a city.
#pragma once

#include <cstdint>

#include "game/records/city.h"
#include "game/records/enums.h"

namespace game {

struct Companion {
  int32_t Tier = 0;
  ItemSubtypes ItemSubtype = ItemSubtypes::Mineral;  // the resource kind brought back
  int32_t Time = 0;                                  // mission length in seconds
  int32_t NbRessources = 0;                          // resources brought back
  game::City City;
  int32_t StartTimestamp = -1;                       // -1 not started, 0 finished and waiting, > 0 start
  bool IsDone = false;

  Companion(int32_t tier, ItemSubtypes itemSubtype, int32_t time, int32_t nbRessources, game::City city)
      : Tier(tier), ItemSubtype(itemSubtype), Time(time), NbRessources(nbRessources), City(std::move(city)) {}
  bool operator==(const Companion&) const = default;
};

}  // namespace game
