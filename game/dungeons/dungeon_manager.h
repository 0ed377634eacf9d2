// The rules of the dungeons: what each level forbids and how the enemies attack.
// All operations are static and run on the main thread.
#pragma once

#include "game/records/dungeon.h"

namespace game {

class DungeonManager {
 public:
  // Draws a level's rules, in this order: the forbidden armour type (one of the 15, uniformly), the forbidden
  // weapon type (one of the 4, uniformly), and the attack, Light or Heavy with even chances. The element, the
  // floors and the levels are left as they are.
  static void ResetDungeonRules(Dungeon& dungeon);
};

}  // namespace game
