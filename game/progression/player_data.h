// The rules over the player's progress: action points, dungeon points and crowns; chest places and farm plots;
// specialization tiers and experience; equipping gear and the power it gives.
//
// Every change of points or crowns reports to the achievement ladders, redraws the header and marks the record
// changed, so the save at the end of the player's action carries it; the other changes travel with that save
// or the periodic one. There are no caps and no floors: callers
// that spend check first that enough is there.
// All operations are static and run on the main thread on the record of the session each takes first.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/records/companion.h"
#include "game/records/dungeon.h"
#include "game/records/enums.h"
#include "game/records/item.h"
#include "game/records/item_data.h"

namespace game {

class GameSession;

class PlayerData {
 public:
  // --- Points and crowns ---
  // Adds or spends action points; spent points count toward the achievements.
  static void UpdateActionsPoints(GameSession& session, bool isAdd, int32_t number);
  // Adds or spends dungeon points; spent points count toward the achievements.
  static void UpdateDungeonPoints(GameSession& session, bool isAdd, int32_t number);
  // Earns or spends crowns; earned crowns count toward the achievements.
  static void UpdateCrowns(GameSession& session, bool isAdd, int32_t number);

  // --- Chest places and farm plots ---
  // Unlocks count more chest places (nothing for a count below 1), each shown as an empty slot at the end of
  // the chest panel.
  static void AddChestSlot(GameSession& session, int32_t count);
  // Adds an empty farm plot in the city the token stands on. Price and checks are the caller's. Throws
  // GameError when the token stands on no city.
  static void AddFarmSlot(GameSession& session);

  // --- Specializations ---
  // The tier (1 to 6) and the experience gathered inside it; 0 when the record has no entry.
  static int32_t GetSpecializationTier(GameSession& session, SpecializationTypes type);
  static int32_t GetSpecializationXp(GameSession& session, SpecializationTypes type);
  // Adds experience and raises the tier by at most one when the tier's need is reached; experience beyond the
  // need stays for the next call. Returns true when the tier went up. withFloatingText tells the player.
  // Nothing happens for a specialization the record does not hold.
  static bool AddSpecializationXp(GameSession& session, SpecializationTypes type, int32_t xpToAdd,
                                  bool withFloatingText);

  // --- Equipment and power ---
  // Equips or unequips a chest entry of an equippable item, one per kind of item. Refused during a dungeon run,
  // and equipping is refused above the player's tier in the item's specialization.
  static void ToggleEquipItem(GameSession& session, ItemData& entry);
  // Takes the entry off, nothing more.
  static void UnequipItem(ItemData& entry);
  // The power of the equipped pieces without tools plus the power of every achievement level reached.
  static int32_t GetTotalPowerEquiped(GameSession& session);

  // --- Dungeons ---
  // The dungeon of the element of the city the token stands on; none off the cities.
  static Dungeon* GetCurrentDungeon(GameSession& session);
  // Whether the current dungeon's run is under way or finished and waiting for its result (gear is locked).
  static bool IsDungeonPending(GameSession& session);

  // Rebuilds what shows the gear after it changed: the chest panel when open (every kind, filter shown), and
  // the player and dungeon screens when active.
  static void RefreshGearViews(GameSession& session);

  // --- Companions ---
  // The companions of the city the token stands on, in record order: the record's own entries, valid until
  // its Companions list next changes. Empty off the cities.
  static std::vector<Companion*> GetCompanions(GameSession& session);
  // Whether a companion of the current city is on a mission (hired, not yet seen back).
  static bool IsCompanionActive(GameSession& session);
};

}  // namespace game
