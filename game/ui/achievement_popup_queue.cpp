/*
 * Shows queued texts one after the other on a pop-up object. Show adds a text and starts it only
 * when none is up; ShowNext puts up the front entry and schedules itself for the end of its time,
 * until the queue is empty and the pop-up is hidden.
 */
#include "game/ui/achievement_popup_queue.h"

#include "engine/ui/text.h"

namespace game {

void AchievementPopupQueue::Show(engine::GameObject& popup, std::string text, float seconds) {
  auto* queue = popup.GetComponent<AchievementPopupQueue>();
  if (!queue) queue = &popup.AddComponent<AchievementPopupQueue>();
  queue->Waiting.emplace_back(std::move(text), seconds);
  // While a text is up, the call already scheduled will reach the new entry; starting it here
  // would cut the current text short.
  if (!queue->Showing) queue->ShowNext();
}

void AchievementPopupQueue::ShowNext() {
  engine::GameObject& popup = Owner();
  if (Waiting.empty()) {
    Showing = false;
    popup.SetActive(false);
    return;
  }
  auto [text, seconds] = std::move(Waiting.front());
  Waiting.pop_front();
  Showing = true;
  if (engine::GameObject* label = popup.Find("Text"))
    if (auto* written = label->GetComponent<engine::Text>()) written->SetText(text);
  popup.SetActive(true);
  Invoke([this] { ShowNext(); }, seconds);
}

}  // namespace game
