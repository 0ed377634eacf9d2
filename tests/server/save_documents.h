// Save documents for the server tests, written by the game's own writer so they are what a client sends.
#pragma once

#include <string>

#include "game/records/player.h"
#include "game/records/save_document.h"

namespace server::testing {

inline std::string SaveDocumentFor(const std::string& device, const std::string& pseudo = "", int crowns = 200,
                                   int dungeonPointsPerDay = 4) {
  game::Player player;
  player.DeviceUniqueIdentifier = device;
  if (!pseudo.empty()) player.Pseudo = pseudo;
  player.Crowns = crowns;
  player.DungeonPointsPerDay = dungeonPointsPerDay;
  return game::WriteSaveDocument(player);
}

}  // namespace server::testing
