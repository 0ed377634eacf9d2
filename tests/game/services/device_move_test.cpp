// Carrying a game to another device: two installations of the game against one real server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/credential_store.h"
#include "game/core/utils.h"
#include "game/net/api_connect.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "tests/game/net/silent_listener.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

// Each test plays several devices in turn in one process. Switching replaces the installation
// while the server keeps its records, so a game seen on the next device must have come through the
// server.
class DeviceMoveTest : public ServicesTest {
 protected:
  // Plays on the current device until the record with these crowns is on the server.
  void PlayAndSave(int32_t crowns) {
    EnterWorld();
    ASSERT_TRUE(Handles().Globals && Handles().Globals->HasStarted());
    Session().Record().Crowns = crowns;
    // The record was written to directly, so the saves have to be told of the change before
    // FinishSaves waits for them.
    Session().Saves().MarkChanged();
    FinishSaves();
  }
  void BecomeDevice(const std::string& device) {
    // The new installation comes up under the id held in Device. Calling NewInstallation without
    // changing it gives the same device with its local data gone.
    Device = device;
    NewInstallation();
  }
};

TEST_F(DeviceMoveTest, ASecondDeviceSignsInAndContinuesTheSameGame) {
  BecomeDevice("first-device");
  OpenMenu();
  // The last argument is true where the account is used for the first time and false when a later
  // installation signs in to it.
  SignInOnPanel("ann@example.com", Passphrase, true);
  EXPECT_FALSE(Shown("MenuCanvas/MoveButton")) << "the game is on this device";
  PlayAndSave(4321);

  BecomeDevice("second-device");
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, false);
  ASSERT_TRUE(Shown("MenuCanvas/MoveButton")) << "continue your saved game is offered";
  PressAndLand("MenuCanvas/MoveButton");
  EXPECT_EQ(TextAt("MenuCanvas/MoveResultText"), Utils::GetTranslationText("GameMoved").value());
  EXPECT_FALSE(Shown("MenuCanvas/MoveButton"));
  EnterWorld();
  ASSERT_TRUE(Handles().Globals->HasStarted());
  EXPECT_EQ(Session().Record().Crowns, 4321);
  EXPECT_EQ(Session().Record().DeviceUniqueIdentifier, "second-device") << "its saves go to this device's route";
  // A second amount shows that the new device also writes the game and does not merely read it:
  // the server's 4321 has to become 99.
  Session().Record().Crowns = 99;
  Session().Saves().MarkChanged();
  FinishSaves();
  EXPECT_EQ(ServerRecord()->Crowns, 99) << "the moved game saves on its new device";

  // The first device's binding ended: it starts afresh as a new player.
  BecomeDevice("first-device");
  EnterWorld();
  EXPECT_TRUE(Handles().Globals->HasStarted());
  // 200 is what a new player starts with. Neither 4321 nor 99 may appear here, as either would
  // mean that this device still reached the moved game.
  EXPECT_EQ(Session().Record().Crowns, 200);
}

TEST_F(DeviceMoveTest, ADeviceThatLostItsSecretIsToldAndRecoversBySigningIn) {
  BecomeDevice("lost-device");
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, true);
  PlayAndSave(777);

  NewInstallation();  // the same device id, its data folder gone with the secret and the token
  EnterWorld();
  EXPECT_FALSE(Handles().Globals->HasStarted());
  EXPECT_EQ(TextAt("ConnectionCanvas/Panel/Text"), Utils::GetTranslationText("DeviceRefused").value())
      << "no false 'no connection'";
  // Signing in is the way forward for a refused device, so that button takes the place of the
  // retry.
  EXPECT_TRUE(Shown("ConnectionCanvas/Panel/SignInButton"));
  EXPECT_FALSE(Shown("ConnectionCanvas/Panel/RetryButton"));

  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, false);
  ASSERT_TRUE(Shown("MenuCanvas/MoveButton"));
  PressAndLand("MenuCanvas/MoveButton");
  EnterWorld();
  ASSERT_TRUE(Handles().Globals->HasStarted());
  EXPECT_EQ(Session().Record().Crowns, 777);
}

TEST_F(DeviceMoveTest, ADeviceWithAGameOfItsOwnIsNotOverwritten) {
  BecomeDevice("first-device");
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, true);
  PlayAndSave(4321);

  BecomeDevice("busy-device");
  // This play comes before any sign-in, so the device already has its own record of 5 crowns when
  // the account holding 4321 is entered. The sign-in must leave that record as it is.
  PlayAndSave(5);
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, false);
  EXPECT_FALSE(Shown("MenuCanvas/MoveButton")) << "this device has a game of its own";
  EXPECT_EQ(ServerRecord()->Crowns, 5);
}

TEST_F(DeviceMoveTest, AHangingMoveKeepsTheFramesGoingAndFailsAfterTheTimeLimit) {
  BecomeDevice("first-device");
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, true);
  PlayAndSave(4321);
  BecomeDevice("second-device");
  OpenMenu();
  SignInOnPanel("ann@example.com", Passphrase, false);
  ASSERT_TRUE(Shown("MenuCanvas/MoveButton"));

  // The silent listener takes over only now, because the sign-in and the offer to move need real
  // answers. The limit of one second keeps the wait short.
  SilentListener hanging;
  ConnectTo(hanging.BaseUrl(), std::chrono::milliseconds(1000));
  Press("MenuCanvas/MoveButton");
  Frames(20);
  EXPECT_FALSE(Shown("MenuCanvas/MoveResultText")) << "no answer yet, and the frames went on";
  EXPECT_FALSE(Object("MenuCanvas/MoveButton").GetComponent<engine::Button>()->Interactable) << "pressed twice";
  // Counting starts at the 20 frames already run. The loop ends when the result shows, and its
  // bound leaves 4980 sleeps of 2 ms, about ten seconds, for a limit of one second.
  int frames = 20;
  for (; frames < 5000 && !Shown("MenuCanvas/MoveResultText"); ++frames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  // A move that blocked the frame would use up the whole second within a frame or so, leaving the
  // count near 20.
  EXPECT_GT(frames, 40) << "the frames stood still while the game was moved";
  EXPECT_EQ(TextAt("MenuCanvas/MoveResultText"), Utils::GetTranslationText("GameMoveFailed").value());
  EXPECT_TRUE(Object("MenuCanvas/MoveButton").GetComponent<engine::Button>()->Interactable) << "the player may try again";
}

}  // namespace
}  // namespace game::testing
