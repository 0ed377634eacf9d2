// The menu against a real server: play at once on the device's own record, no account needed; an account made
// or signed in on the panel, then the stored token signing in silently on the next visit; the failures the
// player meets, and a cancel that leaves the panel ready to open again; and where the token may and may not
// end up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/platform/credential_store.h"
#include "engine/platform/error_log.h"
#include "engine/platform/settings.h"
#include "game/core/utils.h"
#include "game/net/api_connect.h"
#include "game/records/player.h"
#include "game/records/save_document.h"
#include "game/ui/global_datas_component.h"
#include "tests/game/net/silent_listener.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

// Plays the menu's sign-in with the fixture's hands and checks the outcome where it leaves traces:
// on the screen, in the device's credential store and settings, and in what the server keeps.
// Every test calls OpenMenu before it touches the panel, because the menu's own checks have to
// land before its buttons mean anything. What the server answered can be asserted only once
// PressAndLand or FinishSaves has let the answer in. StoredToken asks the credential store anew at
// each call, so a test can watch the token come and go.
std::string FileText(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are on disk, so a search compares the real content. A file
  // that cannot be opened reads as an empty text.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files' texts run together with nothing between them, which is enough for a substring search:
// what one file holds whole is found in the joined text as well.
std::string FolderText(const std::filesystem::path& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) all += FileText(entry.path());
  return all;
}

std::optional<std::string> StoredToken() { return engine::CredentialStore::Current().Get("IdToken"); }

class SignInTest : public ServicesTest {};

TEST_F(SignInTest, PlayFromTheMenuWithoutAnAccountReachesTheWorld) {
  OpenMenu();
  EXPECT_TRUE(Shown("MenuCanvas/Actions/StartButton")) << "play is offered at once";
  EXPECT_TRUE(Shown("MenuCanvas/Actions/SignInButton"));
  EXPECT_TRUE(Shown("MenuCanvas/OptionsButton"));
  Press("MenuCanvas/Actions/StartButton");
  // Behind the loading screen: its minimum time on the virtual clock, and the screen read on another thread.
  for (int frame = 0; frame < 60 * 60 && Game().ActiveSceneName() != "World"; ++frame) {
    // The reading thread needs real time, which stepping the virtual clock does not give it.
    // Frames 0 to 200 run without a pause; from 201 on each one gives way for at least 1 ms, so
    // the limit of 3,600 frames leaves the thread some 3.4 s before the assertion below fails.
    if (frame > 200) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frames(1);
  }
  ASSERT_EQ(Game().ActiveSceneName(), "World");
  FinishStartup();
  ASSERT_TRUE(Handles().Globals && Handles().Globals->HasStarted());
  EXPECT_FALSE(StoredToken());
  EXPECT_EQ(Session().Record().Email.value_or(""), "");
  Session().Saves().MarkChanged();
  FinishSaves();
  EXPECT_TRUE(ServerRecord()) << "the device's own record is kept by the server";

  // An account made later carries this game: the device proves it is the bound one (its device-secret header),
  // so nothing is offered to move.
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, true);
  EXPECT_TRUE(StoredToken());
  EXPECT_FALSE(Shown("MenuCanvas/MoveButton"));
}

TEST_F(SignInTest, AFirstSignInCreatesTheAccountThenTheTokenSignsInSilently) {
  OpenMenu();
  SignInOnPanel("Ann@Example.com", Passphrase, true);
  EXPECT_FALSE(Exists("SignInPanel"));
  EXPECT_TRUE(Shown("MenuCanvas/Actions/StartButton"));
  EXPECT_FALSE(Shown("MenuCanvas/Actions/SignInButton"));
  EXPECT_FALSE(Shown("MenuCanvas/Actions/AccountHint"));
  EXPECT_EQ(TextAt("MenuCanvas/HelloText"), "Hello ann!");
  EXPECT_EQ(engine::Settings::Current().GetString("Email"), "ann@example.com");
  EXPECT_EQ(engine::Settings::Current().GetString("Name"), "ann");
  ASSERT_TRUE(StoredToken());

  OpenMenu();  // a new visit: signed in without a tap
  EXPECT_FALSE(Exists("SignInPanel")) << "the stored token signs in without asking";
  EXPECT_EQ(TextAt("MenuCanvas/HelloText"), "Hello ann!");
  EXPECT_FALSE(Shown("MenuCanvas/Actions/SignInButton"));
  EXPECT_TRUE(Shown("MenuCanvas/Actions/StartButton"));
  const std::vector<std::string> routes = AccessedRoutes();
  // Exactly one: none would mean the greeting came without asking the server, two that the token
  // was refreshed more than once.
  EXPECT_EQ(std::count(routes.begin(), routes.end(), "POST account/refresh"), 1);
}

TEST_F(SignInTest, AWrongPassphraseIsSaidOnThePanelAndACancelLeavesItReadyToOpenAgain) {
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, true);
  // With the token gone the next visit cannot sign in silently and offers the button again, while
  // the account stays on the server. The wrong passphrase below therefore meets an account that
  // exists.
  engine::CredentialStore::Current().Delete("IdToken");
  OpenMenu();
  SignInOnPanel("ann@example.com", "not the passphrase", false);
  ASSERT_TRUE(Exists("SignInPanel")) << "the player may try again";
  EXPECT_EQ(TextAt("SignInPanel/Card/ResultText"), Utils::GetTranslationText("SignInWrong").value());
  Press("SignInPanel/Card/CancelButton");
  EXPECT_FALSE(Exists("SignInPanel"));
  EXPECT_TRUE(Shown("MenuCanvas/Actions/StartButton")) << "the player plays on without an account";
  EXPECT_FALSE(Shown("MenuCanvas/NoInternetText")) << "a cancel is no failure";
  EXPECT_FALSE(StoredToken());

  // Twice, since the first cancel after a reopening could itself leave something behind that
  // blocks the next press.
  for (int again = 0; again < 2; ++again) {  // each press opens the panel at once
    PressAndLand("MenuCanvas/Actions/SignInButton");
    ASSERT_TRUE(Exists("SignInPanel")) << "press " << again;
    EXPECT_FALSE(Shown("MenuCanvas/NoInternetText"));
    Press("SignInPanel/Card/CancelButton");
  }
  SignInOnPanel("ann@example.com", Passphrase, false);
  EXPECT_TRUE(StoredToken());
  EXPECT_FALSE(Shown("MenuCanvas/Actions/SignInButton"));
}

TEST_F(SignInTest, ATokenTheServerRefusesIsDroppedQuietly) {
  // Stored before the menu opens, so that its silent sign-in finds a token to try.
  engine::CredentialStore::Current().Set("IdToken", "djF8MXxhbm5AZXhhbXBsZS5jb20.forged");
  OpenMenu();
  // OpenMenu ends on a frame that may itself have sent a request; one more round lands that answer
  // and draws it before the checks.
  FinishSaves();
  Frames(1);
  EXPECT_FALSE(StoredToken()) << "an expired or forged token is of no further use";
  EXPECT_FALSE(Exists("SignInPanel")) << "nothing is asked of a player who only wants to play";
  EXPECT_FALSE(Shown("MenuCanvas/NoInternetText"));
  EXPECT_TRUE(Shown("MenuCanvas/Actions/SignInButton"));
  EXPECT_TRUE(Shown("MenuCanvas/Actions/StartButton"));
  SignInOnPanel("ann@example.com", Passphrase, true);
  EXPECT_TRUE(StoredToken());
}

TEST_F(SignInTest, TheServerDownIsSaid) {
  OpenMenu();
  // Stopped only after the menu has opened: the connection check has passed and the sign-in button
  // is there, so the failure falls on the sign-in request itself. The second OpenMenu below fails
  // earlier, at the check.
  Server.reset();
  SignInOnPanel("ann@example.com", Passphrase, false);
  EXPECT_FALSE(Exists("SignInPanel")) << "a failure to reach the server ends the interactive try";
  EXPECT_TRUE(Shown("MenuCanvas/NoInternetText"));

  OpenMenu();
  EXPECT_TRUE(Shown("MenuCanvas/NoInternetText")) << "the connection check fails first";
  EXPECT_FALSE(Shown("MenuCanvas/Actions/SignInButton"));
}

TEST_F(SignInTest, TheTokenStaysInTheCredentialStoreOnly) {
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, true);
  // Kept here as the text to search for in everything below.
  const std::string token = StoredToken().value();
  EnterWorld();
  ASSERT_TRUE(Handles().Globals && Handles().Globals->HasStarted());
  // The record in memory carries the address but not the token, so what is saved from it cannot
  // carry the token either; the document and the server's copy are checked after a save has
  // landed.
  EXPECT_EQ(Session().Record().IdToken, "");
  EXPECT_EQ(Session().Record().Email, "ann@example.com");
  Session().Saves().MarkChanged();
  FinishSaves();
  EXPECT_EQ(WriteSaveDocument(Session().Record()).find(token), std::string::npos);
  ASSERT_TRUE(ServerRecord());
  EXPECT_EQ(ServerRecord()->IdToken, "");

  Server->StopWith(SIGTERM);  // the server's log is written out
  EXPECT_EQ(FolderText(ServerDir->Path()).find(token), std::string::npos) << "in the server's records or log";
  EXPECT_EQ(FolderText(ServerDir->Path()).find(Passphrase), std::string::npos);
  EXPECT_EQ(FileText(ClientDir->Path() / "settings.json").find(token), std::string::npos);
  EXPECT_EQ(FileText(ClientDir->Path() / "settings.json").find(Passphrase), std::string::npos);
  for (const std::string& line : engine::ErrorLog::TakeRecent()) {
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find(Passphrase), std::string::npos) << line;
  }
}

TEST_F(SignInTest, AHangingServerLeavesThePanelBusyAndTheFramesGoingUntilTheTimeLimit) {
  OpenMenu();
  PressAndLand("MenuCanvas/Actions/SignInButton");
  ASSERT_TRUE(Exists("SignInPanel"));
  // Swapped in after the panel has opened against the real server, so that the sign-in is the
  // request left hanging. The limit of 1,000 ms keeps the wait short.
  SilentListener hanging;
  ConnectTo(hanging.BaseUrl(), std::chrono::milliseconds(1000));
  Type("SignInPanel/Card/EmailInput", "ann@example.com");
  Type("SignInPanel/Card/PassphraseInput", Passphrase);
  const auto pressed = std::chrono::steady_clock::now();
  // Press and not PressAndLand, which would wait for the request to end and hide the frames in
  // between.
  Press("SignInPanel/Card/SignInButton");
  Frames(20);
  ASSERT_TRUE(Exists("SignInPanel")) << "no answer yet, and the frames went on";
  for (const char* button : {"SignInButton", "CreateButton", "CancelButton"})
    EXPECT_FALSE(Object(std::string("SignInPanel/Card/") + button).GetComponent<engine::Button>()->Interactable)
        << button << " can be pressed while the request is in flight";
  int frames = 20;
  // The count goes on from the 20 frames already run. At 2 ms or more a pass, a limit of one
  // second leaves room for up to about 500 passes, and 5,000 frames bound the loop if the panel
  // stays.
  for (; frames < 5000 && Exists("SignInPanel"); ++frames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  EXPECT_GT(frames, 40) << "the frames stood still while signing in";
  // The transfer keeps its own clock, which may end the wait a hair before ours reads a full second.
  EXPECT_GE(std::chrono::steady_clock::now() - pressed, std::chrono::milliseconds(990)) << "before the time limit";
  EXPECT_FALSE(Exists("SignInPanel")) << "a failure to reach the server ends the interactive try";
  EXPECT_TRUE(Shown("MenuCanvas/NoInternetText"));
}

}  // namespace
}  // namespace game::testing
