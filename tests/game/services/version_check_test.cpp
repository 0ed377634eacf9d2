// The menu's version check against the server's configuration route. The app's version is the build's
// (TIERLANDS_VERSION, 1.0 here).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "game/core/utils.h"
#include "game/net/api_connect.h"
#include "game/services/remote_settings.h"
#include "game/services/service_providers.h"
#include "game/services/service_settings.h"
#include "tests/game/net/canned_responder.h"
#include "tests/game/net/silent_listener.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

// Opens the menu against servers that publish various versions, give a wrong answer or give none,
// and checks which of its faces shows: sign-in and play, the update panel, or the no-internet
// text. The connection check comes first, and the published version matters only once that has
// passed. Publish restarts the real server and points the client at it, so it has to come before
// OpenMenu. The other tests connect to a responder or a silent listener of their own instead.
class VersionCheckTest : public ServicesTest {
 protected:
  // A server that publishes lastVersion (none: no "last-version" at all).
  void Publish(std::optional<std::string> lastVersion) {
    std::vector<std::string> flags{"--access-log", "off"};
    if (lastVersion) flags.insert(flags.end(), {"--last-version", *lastVersion});
    // The old process goes before the new one starts on the same folder; a plain assignment would
    // start the new one while the old still ran.
    Server.reset();
    Server = std::make_unique<server::testing::ServerProcess>(ServerDir->Path(), flags);
    ConnectTo(ServerUrl());
  }
};

TEST_F(VersionCheckTest, AnOlderAppShowsTheStoreButtonAndNoSignIn) {
  // The table below is worked out against 1.0, so a build with another version stops here and not
  // in a puzzling case further down.
  ASSERT_EQ(std::string(engine::Device::Version()), "1.0");
  // Update says whether the published version is newer than 1.0: the same version, 0.9 and none at
  // all leave the menu as it is, 1.1 and 1.10 call for the update.
  struct Case {
    std::optional<std::string> LastVersion;
    bool Update;
  } cases[] = {{"1.0", false}, {"0.9", false}, {"1.1", true}, {"1.10", true}, {std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.LastVersion.value_or("no last-version"));
    Publish(c.LastVersion);  // a new client, which has received nothing yet
    OpenMenu();
    EXPECT_EQ(Shown("MenuCanvas/Actions/SignInButton"), !c.Update);
    EXPECT_EQ(Shown("MenuCanvas/Actions/StartButton"), !c.Update) << "play needs no account, but the update first";
    EXPECT_EQ(Shown("MenuCanvas/UpdatePanel"), c.Update);
    EXPECT_EQ(Shown("MenuCanvas/UpdatePanel/PlayStoreButton"), c.Update);
    EXPECT_FALSE(Shown("MenuCanvas/NoInternetText"));
    // Without an update the whole panel is hidden and its children with it, so the text and the
    // badge are looked at just when the panel shows.
    if (c.Update) {
      EXPECT_FALSE(Shown("MenuCanvas/UpdatePanel/Text")) << "the checking text gives way to the store button";
      EXPECT_EQ(Object("MenuCanvas/UpdatePanel/PlayStoreButton").GetComponent<engine::Image>()->SpritePath(),
                RemoteSettings::StoreBadge);
    }
  }
}

TEST_F(VersionCheckTest, AStoreLinkThatCannotOpenIsSaid) {
  Publish("1.1");
  for (const char* page : {"", "market://details?id=tierlands"}) {
    SCOPED_TRACE(std::string("release page \"") + page + "\"");
    // The page belongs to the session's settings and not to the scene: it is set before the menu
    // loads, outlasts that load, and is cleared at the end.
    ServiceProviders::Of(Session()).Settings.ReleasePage = page;
    OpenMenu();
    Press("MenuCanvas/UpdatePanel/PlayStoreButton");
    EXPECT_TRUE(Shown("MenuCanvas/StoreResultText"));
    EXPECT_EQ(TextAt("MenuCanvas/StoreResultText"), Utils::GetTranslationText("StoreOpenFailed").value());
  }
  ServiceProviders::Of(Session()).Settings.ReleasePage.clear();
}

TEST_F(VersionCheckTest, AFailedFetchMeansNoNewerVersionIsKnown) {
  // The same "true" passes the connection check and then fails as a configuration, so the fault
  // lies in the version fetch alone and the menu goes on to sign-in.
  CannedResponder responder({200, "true"});  // every route answers "true": no configuration at all
  ConnectTo(responder.BaseUrl());
  OpenMenu();
  EXPECT_TRUE(Shown("MenuCanvas/Actions/SignInButton"));
  EXPECT_FALSE(Shown("MenuCanvas/UpdatePanel"));
}

TEST_F(VersionCheckTest, OnlyTheAnswerTrueCountsAsAConnection) {
  // Near misses, all with status 200: another case, a trailing newline, an empty body. The body
  // has to match to the letter.
  for (const char* answer : {"True", "true\n", ""}) {
    SCOPED_TRACE(std::string("answer \"") + answer + "\"");
    CannedResponder responder({200, answer});
    ConnectTo(responder.BaseUrl());
    OpenMenu();
    EXPECT_TRUE(Shown("MenuCanvas/NoInternetText"));
    EXPECT_FALSE(Shown("MenuCanvas/Actions/SignInButton"));
    EXPECT_FALSE(Shown("MenuCanvas/UpdatePanel"));
  }
}

TEST_F(VersionCheckTest, AHangingServerLeavesTheMenuDrawingUntilTheTimeLimit) {
  SilentListener hanging;
  ConnectTo(hanging.BaseUrl(), std::chrono::milliseconds(1000));
  const auto opened = std::chrono::steady_clock::now();
  // Not OpenMenu, whose FinishSaves would wait for the request to end before any frame could be
  // watched.
  ASSERT_TRUE(Game().LoadScene("Menu"));
  Frames(20);
  EXPECT_FALSE(Shown("MenuCanvas/NoInternetText")) << "no answer yet, and the frames went on";
  EXPECT_FALSE(Shown("MenuCanvas/Actions/SignInButton"));
  int frames = 20;
  for (; frames < 5000 && !Shown("MenuCanvas/NoInternetText"); ++frames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  // More than 40 means at least 21 passes of the loop beyond the first 20 frames.
  EXPECT_GT(frames, 40) << "the frames stood still while the connection was checked";
  // The transfer keeps its own clock, which may end the wait a hair before ours reads a full second.
  EXPECT_GE(std::chrono::steady_clock::now() - opened, std::chrono::milliseconds(990)) << "before the time limit";
  EXPECT_TRUE(Shown("MenuCanvas/NoInternetText"));
  EXPECT_FALSE(Shown("MenuCanvas/Actions/SignInButton"));
  EXPECT_FALSE(Shown("MenuCanvas/UpdatePanel"));
}

TEST_F(VersionCheckTest, LeavingTheMenuBeforeTheAnswerIsSafe) {
  SilentListener hanging;
  // A short limit, as FinishSaves below has to wait it out.
  ConnectTo(hanging.BaseUrl(), std::chrono::milliseconds(300));
  ASSERT_TRUE(Game().LoadScene("Menu"));
  Frames(2);
  ASSERT_EQ(Session().Api().RequestsInFlight(), 1u) << "the connection check is on its way";
  Object("RemoteSettings").Destroy();  // the screen goes
  Frames(1);
  FinishSaves();  // the answer finds no screen to show it on
  EXPECT_EQ(Session().Api().RequestsInFlight(), 0u);
}

}  // namespace
}  // namespace game::testing
