// The world screen's "no connection" notice: opened when start-up cannot fetch the catalogue or the record.
// Its retry button starts start-up again; a device the server refused (its device secret is lost) is told so
// instead, and its sign-in button, in the retry's place, leads to the menu's sign-in that recovers it. It lies
// on the global-settings object of the world screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class ConnectionNotice : public engine::Component {
 public:
  // Set in the world screen: the notice's canvas, the text that gets the message, the sign-in button.
  engine::Handle<engine::GameObject> Canvas, Text, SignInButton;

  // Opens the notice, for a refused device or for a server that could not be reached.
  void Show(bool refused);
  void Hide();

  // The retry button: start-up again, unless it is under way or went through.
  void OnClickRetry();
  // The sign-in button: the menu.
  void OnClickSignIn();

 private:
  void ShowButtons(bool refused);
};

}  // namespace game
