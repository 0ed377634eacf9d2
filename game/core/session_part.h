// What a room after core keeps for a game session (the services room's providers, the ui room's screen handles):
// core cannot name its type, so the session holds it as a part, owns it and drops it with itself
// (GameSession::PartOf).
#pragma once

namespace game {

class SessionPart {
 public:
  virtual ~SessionPart() = default;
};

}  // namespace game
