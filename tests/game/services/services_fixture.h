// The services' screens against a real server: the start-up fixture, with a player's hands (pressing
// buttons, typing into fields) and the menu's sign-in steps.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "tests/game/startup/startup_fixture.h"

namespace game::testing {

class ServicesTest : public StartupTest {
 protected:
  static constexpr const char* Passphrase = "a long passphrase";

  void OpenMenu() {
    ASSERT_TRUE(Game().LoadScene("Menu")) << "the menu does not load";
    Frames(2);      // the version check starts on the menu's second frame
    FinishSaves();  // and its answers land
    Frames(1);
  }
  void Press(const std::string& path) {
    auto* button = Object(path).GetComponent<engine::Button>();
    ASSERT_TRUE(button) << path << " is no button";
    ASSERT_TRUE(Object(path).ActiveInHierarchy()) << path << " is hidden";
    button->Click();
    Frames(1);
  }
  // Presses the button and steps on until what it asked of the server has landed.
  void PressAndLand(const std::string& path) {
    Press(path);
    FinishSaves();
    Frames(1);
  }
  void Type(const std::string& path, const std::string& text) {
    auto* field = Object(path).GetComponent<engine::TextField>();
    ASSERT_TRUE(field) << path << " is no text field";
    field->Focus();
    field->SelectAll();  // what the field held gives way, as a player would select it and type
    field->Insert(text);
    field->EndEdit();
  }
  bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
  bool Exists(const std::string& path) { return Game().Find(path, true) != nullptr; }
  std::string TextAt(const std::string& path) { return Object(path).GetComponent<engine::Text>()->PlainText(); }

  // From the menu: the sign-in button, then the panel with an e-mail and the passphrase, signing in or
  // creating the account.
  void SignInOnPanel(const std::string& email, const std::string& passphrase, bool create) {
    PressAndLand("MenuCanvas/Actions/SignInButton");
    ASSERT_TRUE(Exists("SignInPanel")) << "the sign-in panel did not open";
    Type("SignInPanel/Card/EmailInput", email);
    Type("SignInPanel/Card/PassphraseInput", passphrase);
    PressAndLand(create ? "SignInPanel/Card/CreateButton" : "SignInPanel/Card/SignInButton");
  }
};

}  // namespace game::testing
