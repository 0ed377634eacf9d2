/*
 * Runs one tip card from a random tip to its end. Update adds up frame time, and End tells Service
 * once whether the countdown ran out or the player skipped.
 */
#include "game/services/advert_card.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/core/utils.h"
#include "game/services/screen_objects.h"
#include "game/services/tips_advert_service.h"

namespace game {

void AdvertCard::Start() {
  const std::string key = "AdvertTip" + std::to_string(Utils::RandomNumber(1, TipCount));
  ScreenObjects::SetText(TipText, Utils::GetTranslationText(key).value_or(""));
  ScreenObjects::Show(SkipButton, false);
  ShowCountdown();
}

void AdvertCard::Update() {
  if (Ended) return;
  Elapsed += engine::Time::DeltaTime();
  if (Elapsed >= DurationSeconds) return End(true);
  ShowCountdown();
  ScreenObjects::Show(SkipButton, Elapsed >= SkipAfterSeconds);
}

void AdvertCard::ShowCountdown() {
  // Rounded up, so of 15 seconds 14.5 elapsed still shows 1; Update ends the card before 0 could
  // show.
  ScreenObjects::SetText(CountdownText, std::to_string(static_cast<int>(std::ceil(DurationSeconds - Elapsed))));
}

void AdvertCard::OnClickSkip() {
  // Checks the time itself rather than relying on the button being hidden.
  if (Elapsed >= SkipAfterSeconds) End(false);
}

void AdvertCard::End(bool watched) {
  if (Ended) return;
  Ended = true;
  if (Service) Service->CardEnded(PlacementId, watched ? AdvertResult::Finished : AdvertResult::Skipped);
}

}  // namespace game
