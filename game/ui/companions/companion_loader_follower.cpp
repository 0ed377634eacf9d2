/*
 * Polls the current city's companions and sets the loader object active or hidden to match. The
 * static Refresh does all the work, so the Companion screen can also call it right after a hire or
 * a collected gain.
 */
#include "game/ui/companions/companion_loader_follower.h"

#include <algorithm>
#include <vector>

#include "game/companions/tavern.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/progression/player_data.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/screen_handles.h"

namespace game {

void CompanionLoaderFollower::Start() {
  GameSession& session = GameSession::Of(GetWorld());
  // The callback holds the session, not this component; the first check has no delay.
  InvokeRepeating([&session] { Refresh(session); }, 0, CheckSeconds);
}

void CompanionLoaderFollower::Refresh(GameSession& session) {
  GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get();
  engine::GameObject* loader = globals ? globals->CompanionLoader.Get() : nullptr;
  if (!loader) return;
  const int32_t now = Utils::GetTimestamp();
  const std::vector<Companion*> companions = PlayerData::GetCompanions(session);
  loader->SetActive(std::any_of(companions.begin(), companions.end(),
                                [now](const Companion* c) { return Tavern::IsMissionUnderWay(*c, now); }));
}

}  // namespace game
