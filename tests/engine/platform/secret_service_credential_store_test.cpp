/*
 * Runs the credential store against a real keyring daemon on a private session bus, and is
 * compiled only when libsecret is available. The fixture starts the bus, points the environment at
 * it and at temporary folders, then starts the daemon and waits until it answers. The test writes
 * through the store that CredentialStore::Open picks and reads back through a second object, so
 * the values have to come from the daemon.
 */
#include "engine/platform/secret_service_credential_store.h"

#ifdef TIERLANDS_HAVE_LIBSECRET

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <chrono>
#include <memory>
#include <thread>

#include "tests/engine/platform/child_process.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/private_session_bus.h"
#include "tests/engine/platform/scoped_environment.h"
#include "tests/game/support/temp_folder.h"
#include "tests/game/support/service_skip.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A real Secret Service (the desktop keyring daemon) with an unlocked default collection, on a private bus,
// keeping its keyrings in a temporary folder.
class SecretServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shell's "command -v" exits with a non-zero status when the program is not on the PATH.
    if (::system("command -v gnome-keyring-daemon >/dev/null 2>&1") != 0) {
      TIERLANDS_SKIP_WITHOUT_SERVICE("no Secret Service daemon installed here");
    }
    Bus = std::make_unique<testing::PrivateSessionBus>(Temp.Path());
    if (!Bus->Ready) TIERLANDS_SKIP_WITHOUT_SERVICE("dbus-daemon could not be started here");
    std::filesystem::create_directories(Temp / "runtime");
    // The XDG rules require the runtime folder to be accessible to its owner only.
    std::filesystem::permissions(Temp / "runtime", std::filesystem::perms::owner_all);
    // These variables must be set before the daemon is started, because a child process gets its
    // environment at launch.
    Environment.Set("DBUS_SESSION_BUS_ADDRESS", Bus->Address);
    Environment.Set("XDG_DATA_HOME", (Temp / "data").string());
    Environment.Set("XDG_RUNTIME_DIR", (Temp / "runtime").string());
    // With --unlock the daemon reads the keyring password from standard input.
    Keyring = std::make_unique<testing::ChildProcess>(
        std::vector<std::string>{"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
        "password-of-the-test-keyring");
    // Polls until the daemon answers, pausing 50 ms between tries; 100 tries give at least 5
    // seconds of pauses before the final check fails the test.
    for (int attempt = 0; attempt < 100 && !SecretServiceCredentialStore::Answers(100); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(SecretServiceCredentialStore::Answers(500)) << "the keyring daemon did not come up";
  }
  void TearDown() override {
    // libsecret keeps its connection to the bus; drop it before the bus goes away with the test.
    secret_service_disconnect();
    // The daemon is a client of the bus, so it goes first.
    Keyring.reset();
    Bus.reset();
  }

  tierlands::testing::TempFolder Temp;
  testing::ScopedEnvironment Environment;
  std::unique_ptr<testing::PrivateSessionBus> Bus;
  std::unique_ptr<testing::ChildProcess> Keyring;
  testing::LogCapture Log;
};

TEST_F(SecretServiceTest, IsChosenWhenItAnswersAndKeepsSecretsOutOfTheDataFolder) {
  std::unique_ptr<CredentialStore> store = CredentialStore::Open(Temp / "game");
  ASSERT_EQ(store->Kind(), "Secret Service");
  EXPECT_EQ(store->Get("IdToken"), std::nullopt);
  ASSERT_TRUE(store->Set("IdToken", "keyring-held-token-value"));
  EXPECT_TRUE(store->Set("IdToken", "keyring-held-token-value-2")) << "storing again replaces the item";
  EXPECT_TRUE(store->Set("Other", "another-keyring-value"));

  SecretServiceCredentialStore fresh;
  EXPECT_EQ(fresh.Get("IdToken"), "keyring-held-token-value-2");
  EXPECT_EQ(fresh.Get("Other"), "another-keyring-value");
  EXPECT_TRUE(fresh.Delete("IdToken"));
  EXPECT_EQ(fresh.Get("IdToken"), std::nullopt);
  EXPECT_TRUE(fresh.Delete("IdToken")) << "nothing left to delete is not a failure";
  EXPECT_EQ(fresh.Get("Other"), "another-keyring-value");

  // With the service in use, no credentials file may appear in the data folder.
  EXPECT_FALSE(std::filesystem::exists(Temp / "game" / "credentials.json"));
  std::string log = Log.Take();
  // The shared beginning "keyring-held" covers both values stored for IdToken.
  EXPECT_THAT(log, Not(HasSubstr("keyring-held")));
  EXPECT_THAT(log, Not(HasSubstr("Secret Service could not")));
}

}  // namespace
}  // namespace engine

#endif
