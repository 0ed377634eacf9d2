// Two players' games side by side in one process, each world screen running a session of its own: the screens
// keep their handles in their own session, so one world's start-up, map and camera never stand for the other's,
// and a world that goes takes only its own handles with it.
#include "game/ui/screen_handles.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/component_registry.h"
#include "engine/platform/file_credential_store.h"
#include "engine/platform/settings.h"
#include "engine/runner/app.h"
#include "game/net/api_connect.h"
#include "game/services/service_components.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/screen_components.h"
#include "game/ui/tutorial/quest_marker.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/world/the_camera.h"
#include "game/ui/world/world_screen.h"
#include "tests/game/support/temp_folder.h"
#include "tests/game/ui/panels_fixture.h"

namespace game::testing {
namespace {

class TwoSessionsScreens : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    Other->UseServices(&OtherServices);
    RegisterScreenComponents(OtherRegistry);
    RegisterServiceComponents(OtherRegistry);
    OtherApp = std::make_unique<engine::App>(OtherRegistry);
    OtherApp->Game().SetLoopWork(Other.get());
    ASSERT_TRUE(OtherApp->Game().LoadScene("World")) << "the other world screen does not load";
    OtherApp->Step(1.0 / 60);
  }
  // The other world goes first: the test's own world is the current one again.
  void TearDown() override {
    OtherApp.reset();
    PanelsTest::TearDown();
  }

  ScreenHandles& Mine() { return ScreenHandles::Of(Session()); }
  ScreenHandles& Theirs() { return ScreenHandles::Of(*Other); }

  tierlands::testing::TempFolder OtherFolder;
  engine::Settings OtherSettings = engine::Settings::Open(OtherFolder.Path());
  engine::FileCredentialStore OtherCredentials{OtherFolder.Path()};
  std::unique_ptr<GameSession> Other = std::make_unique<GameSession>(std::make_unique<ApiConnect>(
      base::Error::Unavailable("no server for the other session"), OtherSettings, OtherCredentials));
  ScreenRecordingServices OtherServices{*Other};
  engine::ComponentRegistry OtherRegistry;
  std::unique_ptr<engine::App> OtherApp;
};

TEST_F(TwoSessionsScreens, EachWorldsScreensAreItsOwnSessions) {
  ASSERT_TRUE(Mine().Globals && Theirs().Globals) << "the second world's start-up was taken for a copy of the first";
  const auto inWorld = [](const engine::Component* component, const engine::World& world) {
    return component && &component->GetWorld() == &world;
  };
  const engine::World& mine = Game();
  const engine::World& theirs = OtherApp->Game();
  EXPECT_TRUE(inWorld(Mine().Globals.Get(), mine));
  EXPECT_TRUE(inWorld(Theirs().Globals.Get(), theirs));
  EXPECT_TRUE(inWorld(Mine().World.Get(), mine));
  EXPECT_TRUE(inWorld(Theirs().World.Get(), theirs));
  EXPECT_TRUE(inWorld(Mine().Camera.Get(), mine));
  EXPECT_TRUE(inWorld(Theirs().Camera.Get(), theirs));
  EXPECT_TRUE(inWorld(Mine().Marker.Get(), mine));
  EXPECT_TRUE(inWorld(Theirs().Marker.Get(), theirs));
  EXPECT_TRUE(inWorld(Mine().Tutorial.Get(), mine));
  EXPECT_TRUE(inWorld(Theirs().Tutorial.Get(), theirs));
  // Both start-ups stopped without a server and opened their own notice; neither removed the other's objects.
  EXPECT_TRUE(Game().Find("UICanvas", true));
  EXPECT_TRUE(OtherApp->Game().Find("UICanvas", true));
}

TEST_F(TwoSessionsScreens, ASessionsCameraMovesAndGoesAlone) {
  TheCamera* mine = Mine().Camera.Get();
  ASSERT_TRUE(mine && Theirs().Camera);
  const engine::Vector3 before = mine->AimPosition();
  TheCamera::MoveCamera(*Other, before.X + 100, before.Y + 200, true);
  EXPECT_EQ(Theirs().Camera->AimPosition().X, before.X + 100);
  EXPECT_EQ(Theirs().Camera->AimOrthographicSize(), TheCamera::CityOrthographicSize);
  EXPECT_EQ(mine->AimPosition().X, before.X) << "the other session's aim moved this one's camera";
  EXPECT_EQ(mine->AimOrthographicSize(), TheCamera::NormalOrthographicSize());

  OtherApp.reset();
  EXPECT_FALSE(Theirs().Camera) << "the camera went with its world";
  EXPECT_FALSE(Theirs().Globals);
  EXPECT_FALSE(Theirs().World);
  EXPECT_EQ(Mine().Camera.Get(), mine);
  EXPECT_TRUE(Mine().Globals);
  EXPECT_TRUE(Mine().World);
}

}  // namespace
}  // namespace game::testing
