// The options screen: the name change through the web API's name check, the language switch that redraws
// every label at once, the notifications and text size choices, and signing out.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>

#include "engine/platform/credential_store.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/settings.h"
#include "engine/platform/text_scale.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/core/utils.h"
#include "game/net/api_connect.h"
#include "game/notifications/notifications.h"
#include "game/records/player.h"
#include "game/services/option_manager.h"
#include "game/ui/global_datas_component.h"
#include "tests/game/net/canned_responder.h"
#include "tests/game/net/silent_listener.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

class OptionTest : public ServicesTest {
 protected:
  // Entering the world first creates the globals and the menu bar that stays up beside this
  // screen. One frame runs after the load before a test reads anything.
  void OpenOptions() {
    EnterWorld();
    ASSERT_TRUE(Handles().Globals->HasStarted());
    ASSERT_TRUE(Game().LoadScene("Option"));
    Frames(1);
  }
  // Looked up on each call, because the screen may have been loaded again since the last one and a
  // kept reference would then dangle.
  OptionManager& Options() { return *Object("OptionManager").GetComponent<OptionManager>(); }
  // The name check is answered over the network, so its answer has to land before a test looks at
  // the result. The last frame gives the reload that follows an accepted name its turn.
  void ChangeNameTo(const std::string& name) {
    Type("OptionCanvas/NameInput", name);
    Press("OptionCanvas/ChangeNameButton");
    FinishSaves();  // the name check's answer lands
    Frames(1);
  }
};

TEST_F(OptionTest, ShowsTheDeviceTheSupportAndTheNameEscaped) {
  EnterWorld();
  // The name is set between entering the world and loading the screen, because the screen's texts
  // are expected to show it from the start. OpenOptions would leave no room for that.
  Session().Record().Pseudo = "<b>Zoé</b>";
  ASSERT_TRUE(Game().LoadScene("Option"));
  Frames(1);
  EXPECT_EQ(TextAt("OptionCanvas/DeviceIdText"), Utils::GetTranslationText("DeviceId").value() + " " + Device);
  EXPECT_EQ(TextAt("OptionCanvas/DeviceInfoText"),
            Utils::GetTranslationText("Support").value() + " " + Handles().Globals->EmailSupport);
  std::string expected = Utils::GetTranslationText("NameInfo").value();
  // The 6 is the length of "{NAME}". Should the translation lose the placeholder, find returns
  // npos and replace throws std::out_of_range, which fails the test.
  expected.replace(expected.find("{NAME}"), 6, "<b>Zoé</b>");
  EXPECT_EQ(TextAt("OptionCanvas/NameInfoText"), expected) << "a name shows as typed, never as rich text";
}

TEST_F(OptionTest, OpenedFromTheMenuBeforeAnyRunItShowsThisDevice) {
  OpenMenu();
  Press("MenuCanvas/OptionsButton");
  // The button's scene change takes a number of frames. The first ones run at full speed, and
  // after frame 200 each sleeps 1 ms, so that work measured in real time can finish. The bound of
  // 3600 frames keeps a change that never comes from hanging the test.
  for (int frame = 0; frame < 60 * 60 && Game().ActiveSceneName() != "Option"; ++frame) {
    if (frame > 200) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frames(1);
  }
  ASSERT_EQ(Game().ActiveSceneName(), "Option");
  Frames(1);
  EXPECT_EQ(TextAt("OptionCanvas/DeviceIdText"), Utils::GetTranslationText("DeviceId").value() + " " + Device);
  Press("OptionCanvas/MenuButton");
}

TEST_F(OptionTest, TheComfortChoicesShowWhatIsStoredAndStoreWhatIsChosen) {
  engine::TextScale::Follow(&engine::Settings::Current());
  // Following is set through a static call and would outlast this test. The guard's destructor
  // ends it on every way out, including the early return of a failed ASSERT.
  struct StopFollowing {
    ~StopFollowing() { engine::TextScale::Follow(nullptr); }
  } stopFollowing;
  // Both values are stored before the screen opens, so the first checks show that it reads them:
  // notifications off and a text size of 125.
  engine::Settings::Current().SetInt(Notifications::SettingKey, 0);
  engine::Settings::Current().SetInt(engine::TextScale::SettingKey, 125);
  OpenOptions();
  // These references hold only until the screen is loaded again below, which is why the toggle is
  // looked up anew after that.
  auto& toggle = *Object("OptionCanvas/NotificationsToggle").GetComponent<engine::Toggle>();
  auto& textSize = *Object("OptionCanvas/TextSizeDropdown").GetComponent<engine::Dropdown>();
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(TextAt("OptionCanvas/TextSizeDropdown/Caption"), "125 %");
  EXPECT_EQ(TextAt("OptionCanvas/NotificationsToggle/Label"), Utils::GetTranslationText("NotificationsOption").value());
  EXPECT_EQ(TextAt("OptionCanvas/TextSizeLabel"), Utils::GetTranslationText("TextSizeOption").value());

  toggle.SetIsOn(true);
  // SetValue takes the position in the list and not the percentage: position 2 is 150 %.
  textSize.SetValue(2);
  Frames(1);
  EXPECT_TRUE(Notifications::IsEnabled());
  EXPECT_EQ(engine::TextScale::Percent(), 150);
  EXPECT_EQ(TextAt("OptionCanvas/TextSizeDropdown/Caption"), "150 %");
  ASSERT_TRUE(Game().LoadScene("Option"));
  Frames(1);
  EXPECT_TRUE(Object("OptionCanvas/NotificationsToggle").GetComponent<engine::Toggle>()->IsOn())
      << "kept across visits";
}

TEST_F(OptionTest, OnlyTheAnswerTrueExactlyAcceptsAName) {
  OpenOptions();
  CannedResponder responder;
  ConnectTo(responder.BaseUrl());
  // Each row is answered with status 200, so the body alone decides. A capital letter or a
  // trailing line break is enough for a refusal. The accepting row comes last, so that the
  // refusals are all checked before a name has been changed.
  struct Case {
    const char* Answer;
    bool Accepted;
  } cases[] = {{"True", false}, {"true\n", false}, {"", false}, {"false", false}, {"true", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("answer \"") + c.Answer + "\"");
    responder.SetAnswer({200, c.Answer});
    // Refused rows type another name than the accepted one, so finding "HeroRefused" in the record
    // can only mean that a refusal was ignored.
    ChangeNameTo("Hero" + std::string(c.Accepted ? "Accepted" : "Refused"));
    if (c.Accepted) {
      EXPECT_EQ(Session().Record().Pseudo, "HeroAccepted");
      EXPECT_EQ(TextAt("OptionCanvas/NameResultText"), "") << "the screen reloaded with the new name";
    } else {
      EXPECT_NE(Session().Record().Pseudo, "HeroRefused");
      EXPECT_EQ(TextAt("OptionCanvas/NameResultText"), Utils::GetTranslationText("NameResultNok").value());
    }
  }
}

TEST_F(OptionTest, AHangingNameCheckLeavesTheFramesGoingUntilItsTimeLimit) {
  OpenOptions();
  SilentListener hanging;
  // The limit is set to one second so that the check runs out of time soon. The screen was opened
  // beforehand, while the real server still answered.
  ConnectTo(hanging.BaseUrl(), std::chrono::milliseconds(1000));
  Type("OptionCanvas/NameInput", "Waiting");
  Press("OptionCanvas/ChangeNameButton");
  Frames(20);
  EXPECT_EQ(TextAt("OptionCanvas/NameResultText"), "") << "no answer yet, and the frames went on";
  int frames = 20;
  // The wait ends when no request is in flight, whatever the screen shows then. With 2 ms of sleep
  // in each round the bound allows about ten seconds.
  for (; frames < 5000 && Session().Api().RequestsInFlight() > 0; ++frames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  // A name check that blocked would spend its second inside a single frame and leave the count
  // close to 20.
  EXPECT_GT(frames, 40) << "the frames stood still while the name was checked";
  // Running out of time ends like a refusal: the same text is shown and the record keeps its old
  // name.
  EXPECT_EQ(TextAt("OptionCanvas/NameResultText"), Utils::GetTranslationText("NameResultNok").value());
  EXPECT_NE(Session().Record().Pseudo, "Waiting");
}

TEST_F(OptionTest, ANameTravelsAsOnePathSegment) {
  OpenOptions();
  CannedResponder responder({200, "false"});
  ConnectTo(responder.BaseUrl());
  // Each name would change the address if it were sent as typed: ".." climbs to the parent folder,
  // a bare "%" begins an escape, and "/" and "?" start a new segment and a query.
  for (const char* name : {"..", "50%", "a/b?c=d"}) ChangeNameTo(name);
  const auto requests = responder.Requests();
  ASSERT_EQ(requests.size(), 3u);
  // Dots need no escape in ordinary names, but a segment of just ".." would be resolved away,
  // turning /api/check-name/.. into /api/.
  EXPECT_EQ(requests[0].Target, "/api/check-name/%2E%2E");
  EXPECT_EQ(requests[1].Target, "/api/check-name/50%25");
  EXPECT_EQ(requests[2].Target, "/api/check-name/a%2Fb%3Fc%3Dd");
}

TEST_F(OptionTest, ThePlayersOwnNameIsKeptWithoutAsking) {
  OpenOptions();
  Session().Record().Pseudo = "Ann";
  // The responder would refuse the name. Were the question asked after all, both the request list
  // and the result text would show it.
  CannedResponder responder({200, "false"});
  ConnectTo(responder.BaseUrl());
  ChangeNameTo("Ann");
  EXPECT_TRUE(responder.Requests().empty());
  EXPECT_EQ(TextAt("OptionCanvas/NameResultText"), "");
}

TEST_F(OptionTest, TheLanguageChangesEveryLabelAtOnceAndIsKept) {
  OpenOptions();
  Press("OptionCanvas/FrenchButton");
  EXPECT_EQ(engine::LocalizationTable::Current()->CurrentLanguage(), "French");
  EXPECT_EQ(engine::Settings::Current().GetString("lang"), "French");
  // The menu bar came with the world and not with this screen, so redrawing only the options would
  // leave it in the old language.
  EXPECT_EQ(TextAt("UICanvas/MenuBar/WorldButton/Label"), "Monde") << "the kept menu bar too";
  EXPECT_EQ(TextAt("OptionCanvas/Title"), Utils::GetTranslationText("Option").value());
  Press("OptionCanvas/EnglishButton");
  EXPECT_EQ(TextAt("UICanvas/MenuBar/WorldButton/Label"), "World");
}

TEST_F(OptionTest, TheChosenLanguageIsMarked) {
  OpenOptions();
  // French is pressed first and then English, so the mark has to appear on each button and also to
  // leave it again.
  for (const auto& [press, chosen, other] : {std::tuple("FrenchButton", "FrenchButton", "EnglishButton"),
                                             std::tuple("EnglishButton", "EnglishButton", "FrenchButton")}) {
    SCOPED_TRACE(press);
    Press(std::string("OptionCanvas/") + press);
    Frames(1);
    const std::string chosenPath = std::string("OptionCanvas/") + chosen;
    const std::string otherPath = std::string("OptionCanvas/") + other;
    EXPECT_TRUE(Shown(chosenPath + "/Chosen"));
    EXPECT_FALSE(Shown(otherPath + "/Chosen"));
    // The choice is shown twice, by the "Chosen" child and by the button's sprite, and the two
    // must agree.
    EXPECT_EQ(Object(chosenPath).GetComponent<engine::Image>()->SpritePath(), OptionManager::ChosenSprite);
    EXPECT_NE(Object(otherPath).GetComponent<engine::Image>()->SpritePath(), OptionManager::ChosenSprite);
  }
}

TEST_F(OptionTest, WithoutAnAccountTheAccountButtonSignsInAndTheScreenShowsSignOut) {
  OpenOptions();
  ASSERT_TRUE(Shown("OptionCanvas/AccountButton"));
  EXPECT_FALSE(Shown("OptionCanvas/SignOutButton"));
  EXPECT_EQ(TextAt("OptionCanvas/AboutLabel"), Utils::GetTranslationText("About").value());
  // The first round cancels the panel. The second opens it again and leaves it open for the
  // sign-in below, which shows that a cancel does not use up the button.
  for (int attempt = 0; attempt < 2; ++attempt) {  // a cancel, then the panel again
    PressAndLand("OptionCanvas/AccountButton");
    ASSERT_TRUE(Exists("SignInPanel")) << "attempt " << attempt;
    if (attempt == 0) Press("SignInPanel/Card/CancelButton");
  }
  Type("SignInPanel/Card/EmailInput", "ann@example.com");
  Type("SignInPanel/Card/PassphraseInput", Passphrase);
  PressAndLand("SignInPanel/Card/CreateButton");
  Frames(2);  // the screen reloads
  EXPECT_TRUE(engine::CredentialStore::Current().Get("IdToken"));
  EXPECT_EQ(engine::Settings::Current().GetString("Email"), "ann@example.com");
  EXPECT_TRUE(Shown("OptionCanvas/SignOutButton"));
  EXPECT_FALSE(Shown("OptionCanvas/AccountButton"));
}

TEST_F(OptionTest, QuitSendsTheLastSaveAndAsksTheWindowToClose) {
  OpenOptions();
  // Earlier saves are finished first. The 4321 is then written without MarkChanged, so only the
  // save made on quitting can carry it to the server.
  FinishSaves();
  Session().Record().Crowns = 4321;
  Press("OptionCanvas/QuitButton");
  EXPECT_TRUE(Application().QuitRequested());
  // The request to quit does not stop the application at once: frames must go on while the last
  // save is being sent. The loop gives it 600 rounds of at least 1 ms.
  for (int frame = 0; frame < 600 && Application().Flushing(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frames(1);
  }
  ASSERT_TRUE(ServerRecord());
  EXPECT_EQ(ServerRecord()->Crowns, 4321) << "the flush sent the record as it was";
}

// Signing out needs a stored token; forgetting the account, a token or the account's e-mail address.
TEST_F(OptionTest, SignOutAndForgetShowOnlyWhereThereIsSomethingToDo) {
  struct Case {
    const char* What;
    bool Token, Email, SignOutShown, ForgetShown;
  };
  const Case cases[] = {
      {"never signed in", false, false, false, false},
      {"signed in", true, true, true, true},
      {"signed out, the account still known", false, true, false, true},
  };
  for (const auto& c : cases) {
    // Each row sets or deletes both entries, because the rows share one test and would otherwise
    // inherit what the row before them left behind.
    c.Token ? engine::CredentialStore::Current().Set("IdToken", "token") : engine::CredentialStore::Current().Delete("IdToken");
    c.Email ? engine::Settings::Current().SetString("Email", "ann@example.com") : engine::Settings::Current().Delete("Email");
    // The screen is opened anew for each row, after the entries have changed, so that the buttons
    // are judged by the new state.
    OpenOptions();
    EXPECT_EQ(Object("OptionCanvas/SignOutButton").ActiveSelf(), c.SignOutShown) << c.What;
    EXPECT_EQ(Object("OptionCanvas/DisconnectButton").ActiveSelf(), c.ForgetShown) << c.What;
  }
}

TEST_F(OptionTest, SignOutForgetsTheTokenAndDisconnectTheAccountToo) {
  engine::Settings::Current().SetString("Email", "ann@example.com");
  engine::Settings::Current().SetString("Name", "ann");
  engine::CredentialStore::Current().Set("IdToken", "token");
  OpenOptions();
  Options().OnClickSignOut();
  EXPECT_FALSE(engine::CredentialStore::Current().Get("IdToken"));
  // Signing out keeps the address, so the account stays known and can still be forgotten
  // afterwards.
  EXPECT_EQ(engine::Settings::Current().GetString("Email"), "ann@example.com");
  // The token is put back so that disconnecting has one to remove. Without this the next check
  // would pass on the work of the sign-out.
  engine::CredentialStore::Current().Set("IdToken", "token");
  Options().OnClickDisconnect();
  EXPECT_FALSE(engine::CredentialStore::Current().Get("IdToken"));
  EXPECT_FALSE(engine::Settings::Current().Has("Email"));
  EXPECT_FALSE(engine::Settings::Current().Has("Name"));
}

}  // namespace
}  // namespace game::testing
