/*
 * Passes requests for screens, saving and quest steps on to the scene loader, the server
 * connection and the tutorial; SaveRecord alone adds a condition, and does nothing until start-up
 * has finished.
 */
#include "game/ui/world_services.h"

#include "engine/core/world.h"
#include "game/net/api_connect.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/scene.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace game {

// Needs a current world: the pointer is used without a test.
std::string WorldServices::ActiveScreenName() const { return engine::World::Current()->ActiveSceneName(); }

void WorldServices::LoadSceneHelper(std::string_view screenName) { Scene::LoadSceneHelper(screenName, true); }

void WorldServices::SaveRecord() {
  if (GlobalDatasComponent* globals = GlobalDatasComponent::Instance.Get(); globals && globals->HasStarted())
    ApiConnect::Instance().Save();
}

void WorldServices::ValidQuestStep(int32_t step) { TutorialManager::ValidQuestStep(step); }

}  // namespace game
