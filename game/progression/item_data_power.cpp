/*
 * Works out how strong a crafted piece turns out, from its tier and the player's progress in the
 * matching specialization. The draw asks for both bounds, and the upper one is built from the
 * lower, so a change to the minimum moves the whole range. The element table stands apart and
 * needs no session.
 */
#include "game/progression/item_data_power.h"

#include <algorithm>

#include "engine/platform/error_log.h"
#include "game/core/game_session.h"
#include "game/core/global_datas.h"
#include "game/core/item_database.h"
#include "game/core/numbers.h"
#include "game/core/utils.h"
#include "game/progression/player_data.h"

namespace game {

int32_t ItemDataPower::GetItemPowerMin(GameSession& session, const Item& item) {
  const int32_t tier = item.Tier;
  if (tier == 1) return 100;
  const SpecializationTypes specialization = Utils::GetSpecializationTypesEnum(item);
  if (PlayerData::GetSpecializationTier(session, specialization) > tier) return 100 * tier;

  const auto need = GlobalDatas::XpNeededPerSpecializationTier.find(tier);
  if (need == GlobalDatas::XpNeededPerSpecializationTier.end()) {
    engine::ErrorLog::Write("GetItemPowerMin: no experience need for tier " + std::to_string(tier) + " of " +
                            item.Name + "; the piece gets the floor of its tier");
    return 100 * (tier - 1);
  }
  const float progress = static_cast<float>(PlayerData::GetSpecializationXp(session, specialization)) /
                         static_cast<float>(need->second) * 100.0f;
  // Tier 3, need 2000, gathered 500: progress is 25, so the result is 200 + 25 = 225. The clamp
  // matters because AddSpecializationXp can leave more experience than the need.
  return std::clamp(100 * (tier - 1) + RoundHalfEven(progress), 100 * (tier - 1), 100 * tier);
}

int32_t ItemDataPower::GetItemPowerMax(GameSession& session, const Item& item) {
  if (item.Tier == 1) return 100;
  const int32_t min = GetItemPowerMin(session, item);
  // For tier 3, a minimum of 225 gives 236, while 290 passes 300 and is cut to it.
  return std::clamp(RoundHalfEven(static_cast<float>(min) * 1.05f), min, 100 * item.Tier);
}

int32_t ItemDataPower::DrawMadePower(GameSession& session, const Item& item) {
  if (!ItemDatabase::IsArmorOrWeapon(item)) return 0;
  return Utils::RandomNumber(GetItemPowerMin(session, item), GetItemPowerMax(session, item));
}

// The elements form a ring: Fire beats Ice, Ice beats Lightning, Lightning beats Earth, Earth
// beats Fire. Changing one row means changing its neighbours too.
std::array<Elements, 2> ItemDataPower::GetStronWeakElements(Elements element) {
  switch (element) {
    case Elements::Fire: return {Elements::Earth, Elements::Ice};
    case Elements::Ice: return {Elements::Fire, Elements::Lightning};
    case Elements::Lightning: return {Elements::Ice, Elements::Earth};
    case Elements::Earth: return {Elements::Lightning, Elements::Fire};
    case Elements::None: break;
  }
  return {Elements::None, Elements::None};
}

}  // namespace game
