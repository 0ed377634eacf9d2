/*
 * Holds the single record in a function-local optional; references from Instance must not be used
 * after ResetInstance destroys it.
 */
#include "game/records/player.h"

namespace game {

namespace {
std::optional<Player>& SingleRecord() {
  static std::optional<Player> record;
  return record;
}
}  // namespace

Player& Player::Instance() {
  auto& record = SingleRecord();
  if (!record) record.emplace();
  return *record;
}

void Player::ResetInstance() { SingleRecord().reset(); }

}  // namespace game
