// The power a crafted piece can come out with, and the elements an enchantment is strong and weak against.
// Static, main thread; the power range reads the specializations of the session's record.
#pragma once

#include <array>
#include <cstdint>

#include "game/records/enums.h"
#include "game/records/item.h"

namespace game {

class GameSession;

class ItemDataPower {
 public:
  // The lowest power a crafted piece of item gets. A tier-T piece ranges from 100 x (T - 1) to 100 x T: tier 1
  // is always 100, a player above the piece's tier makes it at full power, and at the piece's own tier the
  // experience gathered lifts it toward the ceiling.
  static int32_t GetItemPowerMin(GameSession& session, const Item& item);
  // The highest: 5 % above the lowest (rounded half to even), never above 100 x T; tier 1 is always 100.
  static int32_t GetItemPowerMax(GameSession& session, const Item& item);
  // The power a newly made piece comes out with: drawn uniformly over its range for armour and weapons, 0 for
  // anything else (their power means nothing).
  static int32_t DrawMadePower(GameSession& session, const Item& item);
  // {the element the enchantment is weak against, the element it is strong against}; None gives {None, None}.
  static std::array<Elements, 2> GetStronWeakElements(Elements element);
};

}  // namespace game
