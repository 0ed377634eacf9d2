/*
 * Places and fades a notice each frame from its age alone, so the frame rate changes neither its
 * path nor its end.
 */
#include "game/ui/floating_text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"

namespace game {

namespace {

void SetAlpha(engine::GameObject& object, float alpha) {
  for (engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) graphic->Colour.A = alpha;
  for (engine::GameObject* part : object.Children()) SetAlpha(*part, alpha);
}

}  // namespace

void FloatingText::Awake() { Owner().Destroy(DestroyTime); }

void FloatingText::Update() {
  if (!StartY) StartY = Owner().Rect.Position.Y;
  Age = std::min(Age + engine::Time::DeltaTime(), DestroyTime);
  Owner().Rect.Position.Y = *StartY - RiseHeight * Age / DestroyTime;  // y points down the screen
  // With DestroyTime 4 and FadeSeconds 1, alpha stays 1 until age 3, is 0.5 at 3.5 and 0 at 4.
  SetAlpha(Owner(), std::clamp((DestroyTime - Age) / FadeSeconds, 0.0f, 1.0f));
}

}  // namespace game
