/*
 * Brings up the world screen for a test, takes it down again, and lets tests find objects, read
 * what is shown and send finger input. SetUp points the process-wide folder, settings,
 * credentials, clock and translations at the test's own before it registers the components and
 * loads the scene. Input goes through the runner to the centre of an object, and its effects are
 * read back from the scene by path. Lookups throw when nothing is found, so a wrong path fails the
 * test instead of passing as hidden.
 */
#include "tests/game/ui/panels_fixture.h"

#include "engine/platform/credential_store.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/text.h"
#include "game/achievements/achievements_manager.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/net/api_connect.h"
#include "game/progression/player_data.h"
#include "game/services/service_components.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_components.h"

namespace game::testing {

void PanelsTest::SetUp() {
  GameStateTest::SetUp();
  engine::DataDirectory::Use(DataFolder.Path());
  engine::Settings::MakeCurrent(engine::Settings::Open(DataFolder.Path()));
  engine::CredentialStore::MakeCurrent(engine::CredentialStore::Open(DataFolder.Path()));
  engine::ErrorLog::SetEchoToStderr(false);
  engine::ErrorLog::TakeRecent();
  engine::InstallClock(&Clock);
  engine::LocalizationTable::Install(&Translations);
  Session().UseServices(&Services);
  // The scene's components are made from this registry, so both registrations come before
  // LoadScene.
  RegisterScreenComponents(Registry);
  RegisterServiceComponents(Registry);
  App = std::make_unique<engine::App>(Registry);
  App->Game().SetLoopWork(&Session());
  Runner = std::make_unique<engine::ScriptRunner>(*App, Clock, RunnerOut);
  // A fatal failure in SetUp makes GoogleTest skip the test body, though TearDown still runs.
  ASSERT_TRUE(Game().LoadScene("World")) << "the world screen does not load";
  Frames(1);
  // Without a server start-up stops at once and opens its notice; the panels stay as the layout made them.
  PanelManager::SetCanvasEnabled(&Object("ConnectionCanvas"), false);
  player().NbChestSlotsUnlocked = 20;  // as for a new player
  AchievementsManager::Of(Session()).Start();
  Frames(1);
}

void PanelsTest::TearDown() {
  // The runner was built on the app, so it goes first. The clock is uninstalled once neither is
  // left to use it, before the member it points to is destroyed.
  Runner.reset();
  App.reset();
  engine::InstallClock(nullptr);
  GameStateTest::TearDown();
}

engine::GameObject& PanelsTest::Object(const std::string& path) {
  engine::GameObject* found = Game().Find(path, true);
  if (!found) throw std::runtime_error("no object at " + path);
  return *found;
}

std::string PanelsTest::TextAt(const std::string& path) {
  auto* text = Object(path).GetComponent<engine::Text>();
  if (!text) throw std::runtime_error("no text at " + path);
  return text->Content();
}

bool PanelsTest::Shown(const std::string& path) {
  engine::GameObject& object = Object(path);
  // An inactive parent hides the object as well, even when the object itself is active.
  if (!object.ActiveInHierarchy()) return false;
  const auto* graphic = object.GetComponent<engine::Graphic>();
  // An object with neither picture nor text, such as a plain container, counts as shown as soon as
  // it is active.
  return !graphic || graphic->Enabled();
}

bool PanelsTest::CanvasOpen(const std::string& name) { return PanelManager::IsCanvasEnabled(&Object(name)); }

void PanelsTest::Tap(const engine::GameObject& object) { Runner->Tap(engine::RectGeometry::Center(object)); }

void PanelsTest::DragFrom(const engine::GameObject& object) {
  const engine::Vector2 from = engine::RectGeometry::Center(object);
  // Screen y grows downwards, so -200 moves the finger up.
  Runner->Drag(from, from + engine::Vector2{0, -200});
}

void PanelsTest::AddChestPlaces(int count) {
  for (int i = 0; i < count; ++i) Services.AddEmptyChestSlot();
  Frames(1);  // the grid places its new children at the end of the frame
}

engine::GameObject& PanelsTest::Place(size_t index) {
  engine::GameObject* place = Object("ChestCanvas/ChestPanel/ChestScroll/ChestContent").Child(index);
  if (!place) throw std::runtime_error("no chest place " + std::to_string(index));
  return *place;
}

}  // namespace game::testing
