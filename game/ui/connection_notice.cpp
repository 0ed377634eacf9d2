/*
 * Opens and closes the notice by switching its canvas, picks the message for the cause, and passes
 * its two buttons on to start-up or to the menu.
 */
#include "game/ui/connection_notice.h"

#include "engine/ui/text.h"
#include "game/core/utils.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/panel_manager.h"
#include "game/ui/scene.h"

namespace game {

void ConnectionNotice::Show(bool refused) {
  PanelManager::SetCanvasEnabled(Canvas.Get(), true);
  ShowButtons(refused);
  if (engine::GameObject* text = Text.Get())
    if (auto* written = text->GetComponent<engine::Text>())
      written->SetText(Utils::GetTranslationText(refused ? "DeviceRefused" : "NoInternet").value_or(""));
}

// Also puts the buttons back to their usual state, with retry shown and sign-in hidden.
void ConnectionNotice::Hide() {
  PanelManager::SetCanvasEnabled(Canvas.Get(), false);
  ShowButtons(false);
}

void ConnectionNotice::ShowButtons(bool refused) {
  // The retry button is found through the sign-in button's parent, so without the latter neither
  // changes.
  if (!SignInButton) return;
  SignInButton->SetActive(refused);
  // Trying again cannot help a refused device: the sign-in takes the retry's place.
  engine::GameObject* panel = SignInButton->Parent();
  if (engine::GameObject* retry = panel ? panel->Find("RetryButton") : nullptr) retry->SetActive(!refused);
}

void ConnectionNotice::OnClickRetry() {
  // Start-up is looked up on the notice's own object.
  if (auto* startup = Owner().GetComponent<GlobalDatasComponent>()) startup->RetryStartup();
}

void ConnectionNotice::OnClickSignIn() { Scene::LoadSceneAsynchronous("Menu"); }

}  // namespace game
