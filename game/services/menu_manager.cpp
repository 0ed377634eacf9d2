/*
 * Drives the menu: opening it ends the world's run, and its buttons hand over to scene changes,
 * the sign-in manager or the release page. Awake does the clean-up before anything else; the
 * button handlers keep no state of their own and look up what they need at each click.
 */
#include "game/services/menu_manager.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/error_log.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/services/screen_objects.h"
#include "game/services/service_providers.h"
#include "game/services/service_settings.h"
#include "game/services/sign_in_manager.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/localization.h"
#include "game/ui/scene.h"

namespace game {

void MenuManager::Awake() {
  EndWorldRun();
  ScreenObjects::SetText(VersionText, "Version " + std::string(engine::Device::Version()));
  // No push-notification service runs on this platform: there is nothing to start here.
  Localization::ChooseFirstLanguage(GetWorld());
}

void MenuManager::EndWorldRun() {
  engine::World& world = GetWorld();
  // Objects are gathered first and destroyed afterwards, so that nothing is destroyed while
  // ForEachObject is still walking the world.
  std::vector<engine::GameObject*> kept;
  world.ForEachObject(true, [&](engine::GameObject& object) {
    if (object.Tag() == GlobalDatasComponent::KeptTag) kept.push_back(&object);
  });
  for (engine::GameObject* object : kept) object->Destroy();
}

void MenuManager::OnClickStartButton() { Scene::LoadSceneAsynchronous(StartTarget); }

void MenuManager::OnClickSignInButton() {
  engine::GameObject* holder = GetWorld().Find(SignInManager::ObjectName, true);
  // A missing object and an object without the component both end in the log line below, and the
  // click does nothing else.
  SignInManager* manager = holder ? holder->GetComponent<SignInManager>() : nullptr;
  if (!manager) {
    engine::ErrorLog::Write(std::string("The menu has no '") + SignInManager::ObjectName + "' to sign in with");
    return;
  }
  manager->OnSignIn();
}

void MenuManager::OnClickOptionsButton() { Scene::LoadSceneAsynchronous("Option"); }

void MenuManager::OnClickPlayStoreButton() {
  const bool opened = ServiceProviders::Of(GameSession::Of(GetWorld())).Settings.OpenReleasePage();
  // Both lines run on either outcome, so a success also clears the message an earlier failed click
  // left.
  ScreenObjects::Show(StoreResultText, !opened);
  ScreenObjects::SetText(StoreResultText, opened ? "" : Utils::GetTranslationText("StoreOpenFailed").value_or(""));
}

}  // namespace game
