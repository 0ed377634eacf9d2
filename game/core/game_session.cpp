#include "game/core/game_session.h"

#include "game/core/game_error.h"

namespace game {

GameSession::GameSession(std::unique_ptr<ApiConnect> api)
    : Client(std::move(api)), Queue(*Client, [this]() -> const Player& { return PlayerRecord; }) {}

GameSession::~GameSession() = default;

void GameSession::Reconnect(std::unique_ptr<ApiConnect> api) {
  Client = std::move(api);
  Queue.UseClient(*Client);
}

GameSession* GameSession::Find(const engine::World& world) { return dynamic_cast<GameSession*>(world.GetLoopWork()); }

GameSession& GameSession::Of(const engine::World& world) {
  if (GameSession* session = Find(world)) return *session;
  throw GameError("this screen runs without a game session: its requests and saves would never move");
}

GameServices& GameSession::Services() const {
  if (!ServicesUsed) throw GameError("the game session has no services installed; the client installs them at start");
  return *ServicesUsed;
}

void GameSession::InstallServices(std::unique_ptr<GameServices> services) {
  OwnedServices = std::move(services);
  ServicesUsed = OwnedServices.get();
}

void GameSession::UseServices(GameServices* services) {
  OwnedServices.reset();
  ServicesUsed = services;
}

AchievementChecks& GameSession::Achievements() const {
  if (!Ladders) throw GameError("the game session has no achievement ladders yet: the world's start-up makes them");
  return *Ladders;
}

void GameSession::InstallAchievements(std::unique_ptr<AchievementChecks> checks) {
  OwnedLadders = std::move(checks);
  Ladders = OwnedLadders.get();
}

void GameSession::UseAchievements(AchievementChecks* checks) {
  OwnedLadders.reset();
  Ladders = checks;
}

}  // namespace game
