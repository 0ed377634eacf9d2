// Save documents for the server tests, written by the game's own writer so they are what a client sends.
#pragma once

#include <random>
#include <string>
#include <string_view>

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

// A save document that packs poorly, as a script that wants its records kept whole sends: its PushId is
// `noise` random letters and digits (the same ones for the same seed).
inline std::string PoorlyPackingSaveFor(const std::string& device, size_t noise, unsigned seed = 1) {
  static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::mt19937 random(seed);
  std::string pushId(noise, ' ');
  for (char& c : pushId) c = Alphabet[random() % Alphabet.size()];
  game::Player player;
  player.DeviceUniqueIdentifier = device;
  player.PushId = std::move(pushId);
  return game::WriteSaveDocument(player);
}

}  // namespace server::testing
