// The rules of the dungeons: what each level forbids and how the enemies attack, the power a level asks for and
// the player's power against it, and the runs themselves (starting one, its timer, its result).
//
// A dungeon is climbed floor by floor, NbLevel levels a floor, and every level is one timed run. The run state
// lives in the dungeon's StartTimestamp: -1 idle, a positive start time while it runs, 0 once it is over and
// its result waits. The operations take the dungeon they look at (the dungeon screen passes the current one);
// the player's gear and counters are read from the session's record.
// All operations are static and run on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/quest_step.h"
#include "game/core/color.h"
#include "game/dungeons/dungeon_result.h"
#include "game/records/dungeon.h"
#include "game/records/item_data.h"

namespace game {

class GameSession;

class DungeonManager {
 public:
  static constexpr int32_t NbLevel = 6;  // levels per floor; the last one holds the floor's boss
  static constexpr int32_t TutorialRunSeconds = 30;
  static constexpr QuestStep TutorialExploreStep = QuestStep::ExploreDungeon;
  static constexpr Color White{1, 1, 1, 1};
  static constexpr Color Green{0, 1, 0, 1};
  static constexpr Color Red{1, 0, 0, 1};

  // --- Rules of a level ---
  // Draws a level's rules, in this order: the forbidden armour type (one of the 15, uniformly), the forbidden
  // weapon type (one of the 4, uniformly), and the attack, Light or Heavy with even chances. The element, the
  // floors and the levels are left as they are.
  static void ResetDungeonRules(Dungeon& dungeon);
  // 5 before the player's first dungeon victory; then 100 a level and 600 a floor, 100 more on the boss level.
  static int32_t GetMinPowerForDungeon(GameSession& session, const Dungeon& dungeon);
  // The equipped power with the achievement bonuses, less the pieces of a forbidden type, plus the element and
  // defence corrections of the others.
  static int32_t GetPlayerPowerForDungeon(GameSession& session, const Dungeon& dungeon);
  // Minus, or plus, the enchantment's share of the piece's power when the dungeon's element beats, or is
  // beaten by, the piece's element; 0 for a piece of a forbidden type or without element.
  static int32_t GetPowerElementBonusForItem(const Dungeon& dungeon, const ItemData& entry);
  // What a heavy, medium or light piece gains or loses against the enemies' attack; 0 for any other piece.
  static int32_t GetPowerDefenseBonusForItem(const Dungeon& dungeon, const ItemData& entry);
  // Ten percent of the piece's power per enchantment level, taken up to the next whole number.
  static int32_t GetPowerBonusByEnchantLevel(const ItemData& entry);
  // The sums over the equipped pieces (tools never count); the defence sum includes forbidden pieces.
  static int32_t GetTotalPowerElementBonus(GameSession& session, const Dungeon& dungeon);
  static int32_t GetTotalPowerDefenseBonus(GameSession& session, const Dungeon& dungeon);
  // The power of the first equipped piece, in chest order, whose specialization is named armorType or
  // weaponType (either may be absent); 0 when none is.
  static int32_t GetPowerForbidden(GameSession& session, std::optional<std::string_view> armorType,
                                   std::optional<std::string_view> weaponType);
  // Stores the translated label ("Normal", "High" or "Low") in ChanceOfSuccess and returns its colour: white
  // within 30 % of the minimum power, green above, red below.
  static Color GetChanceOfSuccess(GameSession& session, const Dungeon& dungeon);

  // --- Runs ---
  // The explore button's rule: refuses with a message (tutorial not far enough, chest over its places, no
  // dungeon point, no gear but tools, a run already pending) and changes nothing; otherwise starts the run and
  // takes one dungeon point. The tutorial's own run (step 12, its reward not yet waiting) ends 30 seconds after
  // it starts. Returns whether the run started.
  static bool ExploreDungeon(GameSession& session, Dungeon& dungeon);
  // How long a run started now would last: the tutorial's 30 seconds for its own run, else the level's time.
  // The explore button shows it.
  static int32_t GetNextRunSeconds(GameSession& session, const Dungeon& dungeon);
  // The per-frame check: once the run's duration has passed (no second is left), the run becomes finished
  // (StartTimestamp 0). Returns whether the dungeon is running.
  static bool CheckRunEnd(Dungeon& dungeon);
  // Seconds until a running run ends (0 or below once it is due).
  static int32_t GetRemainingSeconds(const Dungeon& dungeon);
  // How long the running run lasts in all, for its bar: the tutorial's 30 seconds for its own run, else the
  // level's time.
  static int32_t GetRunSeconds(GameSession& session, const Dungeon& dungeon);
  // Takes the result of a finished run, once: the dungeon goes idle before anything is granted, then the
  // outcome is drawn and applied (loot, crowns, a token, and on the best level a chest place and the next
  // level; or lost gear). None, and nothing changes, when no result waits or when the catalogue lacks the loot.
  static std::optional<DungeonResult> GetDungeonResult(GameSession& session, Dungeon& dungeon);

  // --- Stepping between levels ---
  // Whether the screen may show the level below, or above: down to level 1 of floor 1, up to the best level
  // reached (floors compared first, then levels), and a step that changes the floor only while no run is
  // pending. Stepping down from level 1 of a floor lands on level 1 of the floor below; stepping up from the
  // boss level lands on level 1 of the floor above.
  static bool CanStepDown(const Dungeon& dungeon);
  static bool CanStepUp(const Dungeon& dungeon);
  // The step itself; nothing when it is not allowed. The rules stay those of the best level.
  static void StepDown(Dungeon& dungeon);
  static void StepUp(Dungeon& dungeon);
};

}  // namespace game
