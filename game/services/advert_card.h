// The card of one advert of the game's own provider: one of the game's tips, a countdown of
// DurationSeconds, and a skip button that shows once SkipAfterSeconds have passed.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class TipsAdvertService;

class AdvertCard : public engine::Component {
 public:
  static constexpr int TipCount = 4;  // "AdvertTip1" to "AdvertTip4"

  engine::Handle<engine::GameObject> TipText, CountdownText, SkipButton;
  float DurationSeconds = 15;
  float SkipAfterSeconds = 5;

  // Set by the provider that shows the card.
  std::string PlacementId;
  TipsAdvertService* Service = nullptr;

  void Start() override;
  void Update() override;
  void OnClickSkip();

 private:
  void ShowCountdown();
  void End(bool watched);

  float Elapsed = 0;
  bool Ended = false;
};

}  // namespace game
