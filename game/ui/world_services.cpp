/*
 * Forwards each request to the current world, the scene loader, the session's save queue or the
 * tutorial, and keeps no state here.
 */
#include "game/ui/world_services.h"

#include "engine/core/world.h"
#include "game/core/game_session.h"
#include "game/ui/scene.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace game {

// A world must be current, since the pointer is used untested.
std::string WorldServices::ActiveScreenName() const { return engine::World::Current()->ActiveSceneName(); }

void WorldServices::LoadSceneHelper(std::string_view screenName) { Scene::LoadSceneHelper(screenName, true); }

void WorldServices::MarkRecordChanged() { Session.Saves().MarkChanged(); }

void WorldServices::ValidQuestStep(QuestStep step) { TutorialManager::ValidQuestStep(Session, StepNumber(step)); }

}  // namespace game
