#include "game/ui/loading_circle.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void LoadingCircle::Awake() { rectComponent = &Owner().Rect; }

void LoadingCircle::Update() {
  // Kept within one turn so the angle never loses precision however long the circle spins.
  rectComponent->Rotation = std::fmod(rectComponent->Rotation + rotateSpeed * engine::Time::DeltaTime(), 360.0f);
}

}  // namespace game
