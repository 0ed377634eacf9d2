#include "game/ui/global_datas_component.h"

#include "engine/core/world.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/device.h"
#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/settings.h"
#include "engine/ui/text.h"
#include "game/core/quest_step.h"
#include "game/achievements/achievements_manager.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/global_datas.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/dungeons/dungeon_manager.h"
#include "game/net/api_connect.h"
#include "game/net/datas_text.h"
#include "game/notifications/notifications.h"
#include "game/progression/chest.h"
#include "game/progression/item_data_power.h"
#include "game/progression/player_data.h"
#include "game/records/enum_names.h"
#include "game/records/save_document.h"
#include "game/ui/chest_panel.h"
#include "game/ui/connection_notice.h"
#include "game/ui/localization.h"
#include "game/ui/panel_manager.h"
#include "game/ui/scene.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

bool IsKeptName(std::string_view name) {
  for (const char* kept : GlobalDatasComponent::KeptObjectNames)
    if (name == kept) return true;
  return false;
}

// The four dungeons of a new player, in the order their screen lists them.
constexpr Elements NewPlayerDungeons[] = {Elements::Fire, Elements::Ice, Elements::Earth, Elements::Lightning};
// The companion pictures are keyed per tier in this element order.
constexpr const char* CompanionElements[] = {"EARTH", "FIRE", "ICE", "LIGHTNING"};

}  // namespace

void GlobalDatasComponent::Awake() {
  engine::Handle<GlobalDatasComponent>& running = ScreenHandles::Of(GetWorld()).Globals;
  if (running && running.Get() != this) {
    RemoveDuplicate();
    return;
  }
  running = engine::HandleOf(*this);
  RunStartup();
}

void GlobalDatasComponent::RemoveDuplicate() {
  // The screen brought its own copies of the kept objects: they are the ones still untagged.
  std::vector<engine::GameObject*> copies;
  GetWorld().ForEachObject(true, [&](engine::GameObject& object) {
    if (IsKeptName(object.Name()) && object.Tag() == "Untagged") copies.push_back(&object);
  });
  for (engine::GameObject* copy : copies) copy->Destroy();
  Owner().Destroy();
}

void GlobalDatasComponent::OnDestroy() {
  GameSession* session = GameSession::Find(GetWorld());
  if (!session) return;
  engine::Handle<GlobalDatasComponent>& running = ScreenHandles::Of(*session).Globals;
  if (running.Get() != this) return;
  running = {};
  // The run ends with this object: the record as it is now is the run's last save, sent by the session
  // whatever screen comes next.
  session->Saves().Close();
}

void GlobalDatasComponent::RunStartup() {
  GameSession& session = GameSession::Of(GetWorld());
  if (auto* notice = Owner().GetComponent<ConnectionNotice>()) notice->Hide();
  LoadPictures();
  Scene::ClosePanels(session);
  KeepSharedObjects();
  // The catalogue, then the record: each answer lands between frames (the session's pump moves them on), so
  // a hanging server leaves the screen drawing until the request's time limit shows the notice. The answers
  // may land after this object has gone (back to the menu): they then find nothing to start.
  Starting = true;
  GameSession::Of(GetWorld()).Api().StartGet("items", [self = engine::HandleOf(*this)] {
    if (GlobalDatasComponent* alive = self.Get()) alive->OnCatalogue();
  });
}

void GlobalDatasComponent::OnCatalogue() {
  GameSession& session = GameSession::Of(GetWorld());
  ApiConnect& api = session.Api();
  if (!api.json || !ItemDatabase::LoadItemDatabaseFromDocument(session.Catalogue(), *api.json)) {
    StopStartup();
    return;
  }
  // The last run's saves land first: the record fetched is then the one they left on the server.
  session.Saves().WhenIdle([self = engine::HandleOf(*this)] {
    GlobalDatasComponent* alive = self.Get();
    if (!alive) return;
    ApiConnect& client = GameSession::Of(alive->GetWorld()).Api();
    client.StartGet(client.UserRoute(), [self] {
      if (GlobalDatasComponent* still = self.Get()) still->OnRecord();
    });
  });
}

void GlobalDatasComponent::OnRecord() {
  GameSession& session = GameSession::Of(GetWorld());
  if (!TakeRecord()) {
    StopStartup();
    return;
  }
  Starting = false;
  session.Saves().Open();
  CopySignInValues();
  CompleteSpecializations();
  // The achievement totals come from the counters of the record just fetched, never from a save.
  AchievementsManager::Of(session).Start();
  Player& player = session.Record();
  player.PushId.reset();  // no push-notification service runs on this platform, so the device has no id
  player.VersionNumber = std::string(engine::Device::Version());
  session.Services().DisplayHeader();
  ChooseLanguage();
  StartRepeatingTasks();
  if (auto* chest = Owner().GetComponent<ChestPanel>()) chest->BuildPlaces(session.Record().NbChestSlotsUnlocked);
  if (const Dungeon* current = PlayerData::GetCurrentDungeon(session); current && current->StartTimestamp >= 0)
    if (DungeonLoader) DungeonLoader->SetActive(true);
  Started = true;
  Notifications::RescheduleNotifications(session);
}

void GlobalDatasComponent::StopStartup() {
  Starting = false;
  // A refused device (403: its device secret is lost) is told so and offered the sign-in that recovers it.
  const bool refused = GameSession::Of(GetWorld()).Api().LastStatus == 403;
  if (auto* notice = Owner().GetComponent<ConnectionNotice>()) notice->Show(refused);
}

void GlobalDatasComponent::LoadPictures() {
  ItemBackgroundSprites.clear();
  for (int32_t tier = 0; tier <= 6; ++tier) ItemBackgroundSprites.push_back(ItemDatabase::GetBackgroundSprite(tier));

  BarSprites.clear();
  BarSprites.push_back(engine::Resources::LoadSprite("Sprites/T1_bar"));  // tier 0 shows the first bar
  for (int32_t tier = 1; tier <= 6; ++tier)
    BarSprites.push_back(engine::Resources::LoadSprite("Sprites/T" + std::to_string(tier) + "_bar"));

  CompanionsSprites.clear();
  for (int32_t tier = 1; tier <= 6; ++tier) {
    for (const char* element : CompanionElements) {
      const std::string key = "T" + std::to_string(tier) + "_" + element;
      CompanionsSprites[key] = engine::Resources::LoadSprite("Sprites/Companions/" + key + "_COMPANION");
    }
  }
}

void GlobalDatasComponent::KeepSharedObjects() {
  engine::World& world = GetWorld();
  std::vector<engine::GameObject*> kept{&Owner()};
  for (const char* name : KeptObjectNames) {
    if (engine::GameObject* object = world.Find(name, true)) {
      kept.push_back(object);
    } else {
      engine::ErrorLog::Write(std::string("The world screen has no '") + name + "' to keep across screens");
    }
  }
  for (engine::GameObject* object : kept) {
    world.DontDestroyOnLoad(*object);
    object->SetTag(KeptTag);
  }
}

bool GlobalDatasComponent::TakeRecord() {
  GameSession& session = GameSession::Of(GetWorld());
  ApiConnect& api = session.Api();
  if (!api.json) return false;  // the request itself failed
  const std::optional<std::string> datas = ReadDatasText(*api.json);
  if (!datas) {
    MakeNewPlayer();
    return true;
  }
  base::Result<Player> record = ReadSaveDocument(*datas);
  if (!record) {
    // A record that cannot be read is not the player's: starting from it would overwrite the real one.
    engine::ErrorLog::Write("The saved record could not be read: " + record.Error().ToString());
    return false;
  }
  session.Record() = std::move(record.Value());
  return true;
}

void GlobalDatasComponent::MakeNewPlayer() {
  GameSession& session = GameSession::Of(GetWorld());
  Player& player = session.Record();
  player.DeviceUniqueIdentifier = session.Api().DeviceIdentifier();
  player.Crowns = 200;
  player.NbChestSlotsUnlocked = 20;
  // A record kept from an earlier entry into the world would otherwise end up with eight dungeons.
  player.Dungeons.clear();
  for (Elements element : NewPlayerDungeons) {
    Dungeon& dungeon = player.Dungeons.emplace_back();
    dungeon.Element = element;
    DungeonManager::ResetDungeonRules(dungeon);
  }
  if (!DevMode()) return;
  player.NbChestSlotsUnlocked = 300;
  player.Crowns = 25000;
  player.TutorialStep = StepNumber(QuestStep::Finished);
  // Every piece of gear comes as if made by this player: its power follows the drawn specialization tiers,
  // so they are drawn first (start-up's own pass then finds them all there).
  CompleteSpecializations();
  for (const Item& item : session.Catalogue().Database)
    Chest::AddItem(session, item.Name, item.Stackable ? Utils::RandomNumber(200, 400) : 1,
                   ItemDataPower::DrawMadePower(session, item), std::nullopt, 0);
}

bool GlobalDatasComponent::DevMode() const { return IsDevMode || GameSession::Of(GetWorld()).DevMode; }

void GlobalDatasComponent::CopySignInValues() {
  GameSession& session = GameSession::Of(GetWorld());
  Player& player = session.Record();
  engine::Settings& settings = engine::Settings::Current();
  player.Email = settings.GetString("Email");
  player.Name = settings.GetString("Name");
  // The token stays in the credential store: a record reaches the server and its copies, which must never
  // hold a sign-in secret.
  player.IdToken = "";
  if (!player.Pseudo || player.Pseudo->empty()) player.Pseudo = player.Name;
}

void GlobalDatasComponent::CompleteSpecializations() {
  GameSession& session = GameSession::Of(GetWorld());
  Player& player = session.Record();
  for (SpecializationTypes type : EnumMembers<SpecializationTypes>()) {
    for (SpecializationMap* counters :
         {&player.NbCraftsByType, &player.NbEnchantsByType, &player.NbHarvestsByType, &player.NbPlantsByType})
      if (!counters->contains(type)) counters->Set(type, 0);
    // Drawn for every specialization, so developer mode and the normal game use the generator alike.
    const int32_t drawnTier = Utils::RandomNumber(1, 6);
    if (!player.SpecializationsXp.contains(type)) {
      const int32_t xp = DevMode() ? Utils::RandomNumber(0, GlobalDatas::XpNeededPerSpecializationTier.at(drawnTier)) : 0;
      player.SpecializationsXp.Set(type, xp);
    }
    if (!player.SpecializationsTier.contains(type)) player.SpecializationsTier.Set(type, DevMode() ? drawnTier : 1);
  }
}

void GlobalDatasComponent::ChooseLanguage() { Localization::ChooseFirstLanguage(GetWorld()); }

void GlobalDatasComponent::StartRepeatingTasks() {
  // Each runs first on the first frame after start-up, then at its interval, in this order.
  InvokeRepeating([this] { CheckDailyRewards(); }, 0, DailyCheckSeconds);
  InvokeRepeating([this] { CheckHourlyRewards(); }, 0, HourlyCheckSeconds);
  InvokeRepeating([this] { Save(); }, 0, SaveSeconds);
  InvokeRepeating([] { Notifications::Tick(); }, Notifications::TickSeconds, Notifications::TickSeconds);
}

void GlobalDatasComponent::Save() {
  GameSession& session = GameSession::Of(GetWorld());
  session.Saves().MarkChanged();
  // Every timer the player starts or collects changes the record, which this repeating save carries: the
  // schedule follows it here.
  Notifications::RescheduleNotifications(session);
}

void GlobalDatasComponent::CheckDailyRewards() { GameSession::Of(GetWorld()).Api().CheckDailyRewards(); }

void GlobalDatasComponent::CheckHourlyRewards() { GameSession::Of(GetWorld()).Api().CheckHourlyRewards(); }

void GlobalDatasComponent::OnApplicationFocus(bool hasFocus) {
  GameSession& session = GameSession::Of(GetWorld());
  // Before start-up went through there is no run: nothing to save (the save queue is closed) or grant.
  if (!Started) return;
  Notifications::OnApplicationFocus(session, hasFocus);
  if (!hasFocus) {
    Save();
    return;
  }
  CheckDailyRewards();
  CheckHourlyRewards();
}

void GlobalDatasComponent::RetryStartup() {
  if (!Started && !Starting) RunStartup();
}

}  // namespace game
