#include "game/core/global_datas.h"

#include <algorithm>
#include <limits>

#include "game/core/game_session.h"
#include "game/core/numbers.h"
#include "game/core/utils.h"
#include "game/records/player.h"

namespace game {

namespace {

// The player's tier in the item's specialization; 0 when the record has none.
int32_t PlayerTierFor(const GameSession& session, const Item& item) {
  const SpecializationMap& tiers = session.Record().SpecializationsTier;
  auto found = tiers.find(Utils::GetSpecializationTypesEnum(item));
  return found == tiers.end() ? 0 : found->second;
}

// Work below the player's tier teaches less, the further below the less.
int32_t ReducedForLowerTier(const GameSession& session, int32_t amount, const Item& item) {
  const int32_t playerTier = PlayerTierFor(session, item);
  if (item.Tier >= playerTier) return amount;
  return RoundHalfEven(static_cast<float>(amount) / static_cast<float>(playerTier + 2 - item.Tier));
}

int32_t WithQuarterBonus(int32_t amount) { return amount + 25 * amount / 100; }

}  // namespace

int32_t GlobalDatas::GetXpPerCraft(const GameSession& session, const Item& item) {
  const int32_t base = item.Type == ItemTypes::Resource ? XpPerCraft / 4 : XpPerCraft;
  return WithQuarterBonus(ReducedForLowerTier(session, base, item));
}

int32_t GlobalDatas::GetXpPerHarvest(const GameSession& session, const Item& item) {
  return WithQuarterBonus(ReducedForLowerTier(session, XpPerHarvest, item));
}

int32_t GlobalDatas::GetXpPerEnchant(int32_t level) { return WithQuarterBonus(XpPerEnchant * level); }

int32_t GlobalDatas::GetSecondsForDungeon(const Dungeon& dungeon) {
  // In 64 bits and capped, so that no floor number of a damaged record overflows; the base is always even,
  // so its half is exact.
  const int64_t levelsClimbed = int64_t{dungeon.Level} + 20 * int64_t{dungeon.Floor};
  const int64_t base = levelsClimbed * SecondsForDungeon / 100 + SecondsForDungeon;
  return static_cast<int32_t>(std::clamp<int64_t>(base / 2, 0, std::numeric_limits<int32_t>::max()));
}

int32_t GlobalDatas::GetFarmSlotPrice(const GameSession& session) {
  return PricePerFarmSlot * (static_cast<int32_t>(session.Record().FarmDatas.size()) + 1);
}

}  // namespace game
