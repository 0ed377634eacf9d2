/*
 * Ties the web client, save queue and rule interfaces into one session and finds it again from a
 * world; the required lookups throw GameError rather than return null.
 */
#include "game/core/game_session.h"

#include "game/core/game_error.h"

namespace game {

// Client is declared before Queue, so it already exists when dereferenced here; api must not be
// null.
GameSession::GameSession(std::unique_ptr<ApiConnect> api)
    : Client(std::move(api)), Queue(*Client, [this]() -> const Player& { return PlayerRecord; }) {}

GameSession::~GameSession() = default;

void GameSession::Reconnect(std::unique_ptr<ApiConnect> api) {
  // This destroys the former client, so the queue must get the new one before its next send.
  Client = std::move(api);
  Queue.UseClient(*Client);
}

// Null also when the loop work is of another type.
GameSession* GameSession::Find(const engine::World& world) { return dynamic_cast<GameSession*>(world.GetLoopWork()); }

GameSession& GameSession::Of(const engine::World& world) {
  if (GameSession* session = Find(world)) return *session;
  throw GameError("this screen runs without a game session: its requests and saves would never move");
}

GameServices& GameSession::Services() const {
  return ServicesHeld.Required("the game session has no services installed; the client installs them at start");
}

void GameSession::InstallServices(std::unique_ptr<GameServices> services) { ServicesHeld.Own(std::move(services)); }

void GameSession::UseServices(GameServices* services) { ServicesHeld.Use(services); }

AchievementChecks& GameSession::Achievements() const {
  return Ladders.Required("the game session has no achievement ladders yet: the world's start-up makes them");
}

void GameSession::InstallAchievements(std::unique_ptr<AchievementChecks> checks) { Ladders.Own(std::move(checks)); }

// Destroys ladders the session owned, even when checks is null, as UseServices does with services.
void GameSession::UseAchievements(AchievementChecks* checks) { Ladders.Use(checks); }

}  // namespace game
