// Signing in on the menu against a real server: silently with the stored token, then once on the panel;
// the failures the player meets; and where the token may and may not end up.
#include <gtest/gtest.h>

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

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string FolderText(const std::filesystem::path& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) all += FileText(entry.path());
  return all;
}

std::optional<std::string> StoredToken() { return engine::CredentialStore::Current().Get("IdToken"); }

class SignInTest : public ServicesTest {};

TEST_F(SignInTest, AFirstSignInCreatesTheAccountThenTheTokenSignsInSilently) {
  OpenMenu();
  EXPECT_TRUE(Shown("MenuCanvas/SignInButton"));
  EXPECT_FALSE(Shown("MenuCanvas/StartButton")) << "the start button waits for the sign-in";
  SignInOnPanel("Ann@Example.com", Passphrase, true);
  EXPECT_FALSE(Exists("SignInPanel"));
  EXPECT_TRUE(Shown("MenuCanvas/StartButton"));
  EXPECT_FALSE(Shown("MenuCanvas/SignInButton"));
  EXPECT_EQ(TextAt("MenuCanvas/HelloText"), "Hello ann!");
  EXPECT_EQ(engine::Settings::Current().GetString("Email"), "ann@example.com");
  EXPECT_EQ(engine::Settings::Current().GetString("Name"), "ann");
  ASSERT_TRUE(StoredToken());

  OpenMenu();  // a new visit
  EXPECT_FALSE(Shown("MenuCanvas/StartButton"));
  PressAndLand("MenuCanvas/SignInButton");
  EXPECT_FALSE(Exists("SignInPanel")) << "the stored token signs in without asking";
  EXPECT_TRUE(Shown("MenuCanvas/StartButton"));
}

TEST_F(SignInTest, AWrongPassphraseIsSaidOnThePanelAndCancelShowsNothing) {
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, true);
  engine::CredentialStore::Current().Delete("IdToken");
  OpenMenu();
  SignInOnPanel("ann@example.com", "not the passphrase", false);
  ASSERT_TRUE(Exists("SignInPanel")) << "the player may try again";
  EXPECT_EQ(TextAt("SignInPanel/Card/ResultText"), Utils::GetTranslationText("SignInWrong").value());
  Press("SignInPanel/Card/CancelButton");
  EXPECT_FALSE(Exists("SignInPanel"));
  EXPECT_FALSE(Shown("MenuCanvas/StartButton"));
  EXPECT_FALSE(Shown("MenuCanvas/NoInternetText")) << "a cancel is no failure";
  EXPECT_FALSE(StoredToken());
}

TEST_F(SignInTest, ATokenTheServerRefusesIsDroppedAndThePanelOpensOnce) {
  engine::CredentialStore::Current().Set("IdToken", "djF8MXxhbm5AZXhhbXBsZS5jb20.forged");
  OpenMenu();
  PressAndLand("MenuCanvas/SignInButton");
  EXPECT_FALSE(StoredToken()) << "an expired or forged token is of no further use";
  ASSERT_TRUE(Exists("SignInPanel")) << "the one interactive try";
  Type("SignInPanel/Card/EmailInput", "ann@example.com");
  Type("SignInPanel/Card/PassphraseInput", Passphrase);
  PressAndLand("SignInPanel/Card/CreateButton");
  EXPECT_TRUE(Shown("MenuCanvas/StartButton"));
}

TEST_F(SignInTest, TheServerDownMeansNoConnectionAndNoStart) {
  OpenMenu();
  Server.reset();
  SignInOnPanel("ann@example.com", Passphrase, false);
  EXPECT_FALSE(Exists("SignInPanel")) << "a failure to reach the server ends the interactive try";
  EXPECT_TRUE(Shown("MenuCanvas/NoInternetText"));
  EXPECT_FALSE(Shown("MenuCanvas/StartButton"));

  OpenMenu();
  EXPECT_TRUE(Shown("MenuCanvas/NoInternetText")) << "the connection check fails first";
  EXPECT_FALSE(Shown("MenuCanvas/SignInButton"));
}

TEST_F(SignInTest, TheTokenStaysInTheCredentialStoreOnly) {
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, true);
  const std::string token = StoredToken().value();
  EnterWorld();
  ASSERT_TRUE(GlobalDatasComponent::Instance && GlobalDatasComponent::Instance->HasStarted());
  EXPECT_EQ(Player::Instance().IdToken, "");
  EXPECT_EQ(Player::Instance().Email, "ann@example.com");
  Session().Saves().MarkChanged();
  FinishSaves();
  EXPECT_EQ(WriteSaveDocument(Player::Instance()).find(token), std::string::npos);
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
  PressAndLand("MenuCanvas/SignInButton");
  ASSERT_TRUE(Exists("SignInPanel"));
  SilentListener hanging;
  ConnectTo(hanging.BaseUrl(), std::chrono::milliseconds(1000));
  Type("SignInPanel/Card/EmailInput", "ann@example.com");
  Type("SignInPanel/Card/PassphraseInput", Passphrase);
  const auto pressed = std::chrono::steady_clock::now();
  Press("SignInPanel/Card/SignInButton");
  Frames(20);
  ASSERT_TRUE(Exists("SignInPanel")) << "no answer yet, and the frames went on";
  for (const char* button : {"SignInButton", "CreateButton", "CancelButton"})
    EXPECT_FALSE(Object(std::string("SignInPanel/Card/") + button).GetComponent<engine::Button>()->Interactable)
        << button << " can be pressed while the request is in flight";
  int frames = 20;
  for (; frames < 5000 && Exists("SignInPanel"); ++frames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  EXPECT_GT(frames, 40) << "the frames stood still while signing in";
  // The transfer keeps its own clock, which may end the wait a hair before ours reads a full second.
  EXPECT_GE(std::chrono::steady_clock::now() - pressed, std::chrono::milliseconds(990)) << "before the time limit";
  EXPECT_FALSE(Exists("SignInPanel")) << "a failure to reach the server ends the interactive try";
  EXPECT_TRUE(Shown("MenuCanvas/NoInternetText"));
  EXPECT_FALSE(Shown("MenuCanvas/StartButton"));
}

}  // namespace
}  // namespace game::testing
