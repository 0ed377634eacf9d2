// The tutorial's marker: a pointer drawn in the game's style over the place the current quest needs (see
// QuestTargets), bobbing softly, gone once the place is pressed (the quest moves on, and the marker with it).
// It points at interface elements where a tap reaches them and at map cells; a map cell off the screen gets the
// pointer at the map's edge, turned toward it and off anything else to tap there. Lives on a kept object of the
// world screen, so it follows the player across screens; nothing shows once the tutorial is over.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/vector2.h"

namespace game {

class QuestMarker : public engine::Component {
 public:
  static constexpr double BobSeconds = 1.2;
  static constexpr int BobBreaths = 4;
  static constexpr float BobPixels = 12;
  static constexpr float PointerSize = 84;

  // The pointer image, a child of this object's canvas.
  engine::Handle<engine::GameObject> Pointer;

  struct Aim {
    std::string Target;  // the element's path or "cell X Y"
    engine::Vector2 Tip;  // where the pointer's tip is, on the screen
  };
  // Where the marker points now; none when it is hidden.
  const std::optional<Aim>& Current() const { return Aimed; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlacePointer(engine::Vector2 tip, float rotation);

  std::optional<Aim> Aimed;
  double AimedSince = 0;
};

}  // namespace game
