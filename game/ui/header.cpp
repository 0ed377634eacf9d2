/*
 * Writes the record's counters into their labels on request, and sets the offline mark every frame
 * from the state of the session's save queue. Update leaves the labels alone, so a changed counter
 * needs another Display call to show.
 */
#include "game/ui/header.h"

#include <string>

#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {
// An unset handle or an object without a Text component is skipped, so one missing label does not
// stop the others.
void SetText(const engine::Handle<engine::GameObject>& object, const std::string& text) {
  if (engine::GameObject* target = object.Get())
    if (auto* written = target->GetComponent<engine::Text>()) written->SetText(text);
}
}  // namespace

Header* Header::Running(GameSession& session) {
  GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get();
  return globals ? globals->Owner().GetComponent<Header>() : nullptr;
}

void Header::Display() {
  GameSession& session = GameSession::Of(GetWorld());
  const Player& player = session.Record();
  SetText(CrownsText, std::to_string(player.Crowns));
  // Points are written with their maximum: 3 of 10 gives "3/10".
  SetText(ActionPointsText, std::to_string(player.ActionPoints) + "/" + std::to_string(player.MaxActionPoints));
  SetText(DungeonPointsText, std::to_string(player.DungeonPoints) + "/" + std::to_string(player.MaxDungeonPoints));
}

void Header::Update() {
  if (!OfflineMark) return;
  // A second world screen brings its own header until the duplicate is removed; only the one on
  // the registered object may switch its mark.
  if (GameSession* session = GameSession::Find(GetWorld()); session && Running(*session) == this)
    OfflineMark->SetActive(session->Saves().Failing());
}

}  // namespace game
