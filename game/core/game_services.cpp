/*
 * Keeps a single non-owning pointer to the services; Install replaces it and Current hands it out
 * or throws.
 */
#include "game/core/game_services.h"

#include "game/core/game_error.h"

namespace game {

namespace {
// The local static starts as null on first use, whatever the initialization order of other files.
GameServices*& Installed() {
  static GameServices* services = nullptr;
  return services;
}
}  // namespace

GameServices& GameServices::Current() {
  if (!Installed()) {
    throw GameError("GameServices::Current(): no services are installed; the world screen installs them at start");
  }
  return *Installed();
}

void GameServices::Install(GameServices* services) { Installed() = services; }

}  // namespace game
