#include "game/ui/place_music.h"

#include "engine/audio/audio.h"
#include "game/core/game_session.h"
#include "game/records/player.h"

namespace game {

std::string PlaceMusic::Loop() const {
  GameSession& session = GameSession::Of(GetWorld());
  if (Place != MapPlace) return Place;
  return session.Record().CurrentCity ? "City" : "World";
}

// Each frame: asking for the loop that plays already costs a comparison.
void PlaceMusic::Update() { engine::Audio::Current().PlayMusic(Loop()); }

}  // namespace game
