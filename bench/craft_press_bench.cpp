// One press of the craft button on the craft screen with the whole shipped catalogue listed (every
// specialization at tier 6, a chest holding plenty of every resource): the craft itself, the craft panel and
// the list drawn again, and the frame that follows. Budget: 1 ms a press in Release.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/component_registry.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/error_log.h"
#include "engine/platform/settings.h"
#include "engine/runner/app.h"
#include "engine/ui/button.h"
#include "game/achievements/achievements_manager.h"
#include "game/core/item_database.h"
#include "game/progression/chest.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"
#include "game/services/game_client.h"
#include "game/services/service_components.h"
#include "game/ui/crafting/craft_screen_controller.h"
#include "game/ui/item_slot.h"
#include "game/ui/screen_components.h"
#include "game/ui/screen_handles.h"
#include "tests/game/support/client_folder.h"
#include "tests/game/support/temp_folder.h"

namespace {

constexpr double Frame = 1.0 / 60;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A player who can craft everything the catalogue lists, many times over.
void MakeRichPlayer(game::GameSession& session) {
  game::Player& player = session.Record();
  player = game::Player{};
  player.DeviceUniqueIdentifier = "craft-press-bench";
  player.TutorialStep = 13;
  player.NbChestSlotsUnlocked = 1000;
  player.ActionPoints = 1'000'000;
  for (game::SpecializationTypes type : game::EnumMembers<game::SpecializationTypes>()) {
    player.SpecializationsTier.Set(type, 6);
    player.SpecializationsXp.Set(type, 0);
    for (game::SpecializationMap* counters :
         {&player.NbCraftsByType, &player.NbEnchantsByType, &player.NbHarvestsByType, &player.NbPlantsByType})
      counters->Set(type, 0);
  }
  for (const game::Item& item : session.Catalogue().Database)
    if (item.Type == game::ItemTypes::Resource) game::Chest::AddItem(session, item.Name, 1'000'000, 0, std::nullopt, 0);
}

void BM_CraftPress(benchmark::State& state) {
  tierlands::testing::TempFolder clientDir;
  engine::ErrorLog::SetEchoToStderr(false);
  engine::VirtualClock clock;
  engine::InstallClock(&clock);
  tierlands::testing::UseClientFolder(clientDir.Path());
  // No server: the craft screen needs none, and the world's start-up simply stops.
  game::GameSession session(std::make_unique<game::ApiConnect>(
      base::Error::Unavailable("no server in the craft benchmark"), engine::Settings::Current(),
      engine::CredentialStore::Current()));
  if (!game::ItemDatabase::LoadItemDatabaseFromDocument(
          session.Catalogue(), ReadFile(std::string(TIERLANDS_DATA_DIR) + "/catalogue.json"))) {
    state.SkipWithError("the shipped catalogue does not load");
    return;
  }
  game::GameClient::InstallSession(session);
  engine::ComponentRegistry registry;
  game::RegisterScreenComponents(registry);
  game::RegisterServiceComponents(registry);
  {
    engine::App app(registry);
    game::GameClient::Attach(app, session);
    const auto step = [&] {
      clock.Advance(Frame);
      app.Step(Frame);
    };
    if (!app.Game().LoadScene("World")) return state.SkipWithError("the world screen does not load");
    step();
    MakeRichPlayer(session);
    game::AchievementsManager::Of(session).Start();  // what start-up does once it has the record
    if (!app.Game().LoadScene("Craft")) return state.SkipWithError("the craft screen does not load");
    step();
    step();
    game::CraftScreenController* screen = game::ScreenHandles::Of(session).Craft.Get();
    engine::GameObject* slot = screen ? screen->ListSlot("T1_MINERAL") : nullptr;
    if (!slot) return state.SkipWithError("the craft list does not show T1_MINERAL");
    slot->GetComponent<game::ItemSlot>()->OnPointerUp(engine::PointerEvent{});
    auto* press = screen->CraftButton ? screen->CraftButton->GetComponent<engine::Button>() : nullptr;
    if (!press) return state.SkipWithError("the craft panel has no craft button");
    step();

    for (auto _ : state) {
      press->Click();
      step();
    }
    state.counters["listed"] = double(screen->CraftContent ? screen->CraftContent->ChildCount() : 0);
  }
  engine::InstallClock(nullptr);
}

}  // namespace

BENCHMARK(BM_CraftPress)->Unit(benchmark::kMicrosecond);
