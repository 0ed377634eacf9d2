/*
 * Holds the one pointer through which activity reports reach the achievement ladders; Install must
 * set it before Instance is called.
 */
#include "game/core/achievement_checks.h"

#include "game/core/game_error.h"

namespace game {

namespace {
// Returning a reference to the pointer lets Install overwrite it and Instance read it.
AchievementChecks*& Installed() {
  static AchievementChecks* checks = nullptr;
  return checks;
}
}  // namespace

AchievementChecks& AchievementChecks::Instance() {
  if (!Installed()) {
    throw GameError("AchievementChecks::Instance(): the achievements manager has not started yet");
  }
  return *Installed();
}

void AchievementChecks::Install(AchievementChecks* checks) { Installed() = checks; }

}  // namespace game
