#include "game/core/game_session.h"

#include "game/core/game_error.h"

namespace game {

GameSession::GameSession(std::unique_ptr<ApiConnect> api)
    : Client(std::move(api)), Queue(*Client, []() -> const Player& { return Player::Instance(); }) {}

GameSession::~GameSession() {
  if (Services) GameServices::Install(nullptr);
}

void GameSession::Reconnect(std::unique_ptr<ApiConnect> api) {
  Client = std::move(api);
  Queue.UseClient(*Client);
}

GameSession* GameSession::Find(const engine::World& world) { return dynamic_cast<GameSession*>(world.GetLoopWork()); }

GameSession& GameSession::Of(const engine::World& world) {
  if (GameSession* session = Find(world)) return *session;
  throw GameError("this screen runs without a game session: its requests and saves would never move");
}

void GameSession::InstallServices(std::unique_ptr<GameServices> services) {
  Services = std::move(services);
  GameServices::Install(Services.get());
}

}  // namespace game
