#include "game/ui/dungeons/dungeon_loader.h"

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "engine/ui/canvas.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/dungeons/dungeon_manager.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/ui/scene.h"
#include "game/ui/scene_object.h"

namespace game {

void DungeonLoader::Update() {
  // The kept interface goes over every screen, but the sign is the map's: the dungeon screen shows the run
  // itself, and on the others the sign would lie over their cards. It stays up, out of sight, off the map.
  if (auto* canvas = Owner().GetComponent<engine::Canvas>())
    canvas->SetEnabled(GetWorld().ActiveSceneName() == MapScene);
  GameSession& session = GameSession::Of(GetWorld());
  const Dungeon* dungeon = PlayerData::GetCurrentDungeon(session);
  if (!dungeon || dungeon->StartTimestamp < 0) return SetText(TimeText, "");
  const int32_t remaining = dungeon->StartTimestamp > 0 ? DungeonManager::GetRemainingSeconds(*dungeon) : -1;
  SetText(TimeText, remaining > 0 ? Utils::GetTimeFromSeconds(remaining) : Translation("Ok"));
}

void DungeonLoader::OnClickOpenDungeon() {
  engine::GameObject* menuBar = GetWorld().Find("UICanvas/MenuBar", true);
  Scene* menu = menuBar ? menuBar->GetComponent<Scene>() : nullptr;
  if (!menu) {
    engine::ErrorLog::Write("DungeonLoader: no menu bar with a Scene component to open the dungeon screen from");
    return;
  }
  menu->LoadDungeonScene();
}

}  // namespace game
