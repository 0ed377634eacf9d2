// The one record of a player's progress: its JSON form is the save document (save_document.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/records/cell.h"
#include "game/records/city.h"
#include "game/records/companion.h"
#include "game/records/dungeon.h"
#include "game/records/enums.h"
#include "game/records/farm_data.h"
#include "game/records/insertion_map.h"
#include "game/records/item_data.h"

namespace game {

using SpecializationMap = InsertionMap<SpecializationTypes, int32_t>;

struct Player {
  std::vector<Cell> WoodsTiles;
  std::vector<Cell> HuntsTiles;
  std::optional<game::City> CurrentCity;
  std::optional<std::string> VersionNumber;
  int32_t DungeonPointsPerDay = 4;  // stored for the server, not read by the client
  int32_t WorldX = 1;  // a new player starts beside the Earth city, clear of its picture
  int32_t WorldY = 13;
  std::optional<std::string> PushId;
  std::optional<std::string> Name;
  std::optional<std::string> Pseudo;
  std::optional<std::string> Email;
  std::optional<std::string> IdToken;
  int32_t NbAdsWatched = 0;
  int32_t Crowns = 0;
  int32_t NbChestSlotsUnlocked = 0;
  std::optional<std::string> DeviceUniqueIdentifier;
  int32_t MaxPowerReached = 0;
  bool TutorialReward = false;
  int32_t TutorialStep = 0;
  int32_t ActionPoints = 24;
  int32_t MaxActionPoints = 48;
  int32_t DungeonPoints = 4;
  int32_t MaxDungeonPoints = 8;
  std::vector<FarmData> FarmDatas;
  std::vector<ItemData> ChestItems;
  std::vector<Dungeon> Dungeons;
  std::vector<Companion> Companions;
  int32_t LastTavernResetTimestamp = 0;
  SpecializationMap SpecializationsXp;
  SpecializationMap SpecializationsTier;
  SpecializationMap NbCraftsByType;
  SpecializationMap NbHarvestsByType;
  SpecializationMap NbPlantsByType;
  SpecializationMap NbEnchantsByType;
  int32_t NbActionPointsUsed = 0;
  int32_t NbDungeonPointsUsed = 0;
  int32_t NbDungeonVictories = 0;
  int32_t NbDungeonDefeats = 0;
  int32_t NbTotalAdsWatched = 0;
  int32_t NbCrownsWon = 0;

  // Run-time only, never saved: the index in FarmDatas of the plot waiting for a seed choice.
  std::optional<size_t> FarmSlotToPlant;
  // Run-time only, never saved: floating texts queued, less one.
  int32_t NbFloatingText = -1;

  bool operator==(const Player&) const = default;
};

}  // namespace game
