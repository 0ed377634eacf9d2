#include "game/ui/floating_text_queue.h"

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

// Holds one place in the queue from the request until the text is shown or dropped.
class QueuePlace {
 public:
  explicit QueuePlace(Player& record) : Record(record), Position(++record.NbFloatingText) {}
  ~QueuePlace() { --Record.NbFloatingText; }
  QueuePlace(const QueuePlace&) = delete;
  QueuePlace& operator=(const QueuePlace&) = delete;
  int32_t Waiting() const { return Position; }

 private:
  Player& Record;
  int32_t Position;
};

void Create(GameSession& session, const std::string& text) {
  GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get();
  engine::GameObject* canvas = globals ? globals->UICanvas.Get() : nullptr;
  if (!canvas) return engine::ErrorLog::Write("Floating text \"" + text + "\": no main interface to show it on");
  base::Result<engine::GameObject*> made = canvas->GetWorld().Instantiate(globals->FloatingTextPrefab, canvas);
  if (!made) return;  // the engine logged why
  engine::GameObject& notice = *made.Value();
  notice.Rect.Position = {0, -FloatingTextQueue::RiseAboveMiddle};
  if (engine::GameObject* label = notice.Find("Text"))
    if (auto* written = label->GetComponent<engine::Text>()) written->SetText(text);
}

}  // namespace

engine::Routine FloatingTextQueue::DoSetFloatingText(GameSession& session, std::string text) {
  // The place is a local of the routine: stopping the routine (its component disabled or destroyed) frees it.
  const QueuePlace place(session.Record());
  co_await engine::WaitForSeconds{static_cast<float>(place.Waiting()) * SecondsApart};
  Create(session, text);
}

void FloatingTextQueue::Show(GameSession& session, const std::string& text) {
  GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get();
  if (!globals) return engine::ErrorLog::Write("Floating text \"" + text + "\": the world screen is not running");
  globals->StartRoutine(DoSetFloatingText(session, text));
}

}  // namespace game
