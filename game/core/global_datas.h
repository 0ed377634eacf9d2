// The game's fixed numbers and the experience amounts built on them, as plain statics the rules read. The
// world screen's own settings (scene references, picture tables) belong to GlobalDatasComponent in game/ui.
#pragma once

#include <cstdint>
#include <map>

#include "game/records/dungeon.h"
#include "game/records/item.h"

namespace game {

class GameSession;

class GlobalDatas {
 public:
  static constexpr int32_t XpPerCraft = 100;          // experience of one craft
  static constexpr int32_t XpPerEnchant = 50;         // experience per enchantment level
  static constexpr int32_t XpPerHarvest = 15;         // experience of one harvest
  static constexpr int32_t PricePerFarmSlot = 200;    // price step of a farm plot, in crowns
  static constexpr int32_t SecondsForDungeon = 3600;  // base duration of a dungeon run

  // Tier -> experience needed to leave that tier. Tier 6 is the last: with no entry for 7, experience at tier 6
  // grows without limit.
  static inline const std::map<int32_t, int32_t> XpNeededPerSpecializationTier = {
      {1, 100}, {2, 600}, {3, 1200}, {4, 2400}, {5, 4800}, {6, 9600},
  };

  // The experience of crafting item, of harvesting item, and of an enchantment of a level, all with a bonus of
  // a quarter. Crafts and harvests of a tier below the player's tier in the item's specialization give less: the
  // base amount is divided by (player tier + 2 - item tier) and rounded half to even. A resource is crafted for
  // a quarter of a craft's base amount.
  static int32_t GetXpPerCraft(const GameSession& session, const Item& item);
  static int32_t GetXpPerHarvest(const GameSession& session, const Item& item);
  static int32_t GetXpPerEnchant(int32_t level);

  // The length of a run in the dungeon's current level: half of SecondsForDungeon plus 1 % of it per level
  // climbed (20 levels a floor), so 1800 + 18 x (Level + 20 x Floor) seconds.
  static int32_t GetSecondsForDungeon(const Dungeon& dungeon);
  // The crowns the next farm plot costs: PricePerFarmSlot times (the plots owned in every city + 1).
  static int32_t GetFarmSlotPrice(const GameSession& session);
};

}  // namespace game
