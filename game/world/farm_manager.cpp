/*
 * Carries a farm plot from purchase through planting and ripening to harvest by changing its
 * record's Item and StartTimestamp, the two fields that encode its state. OnClickEvent picks the
 * action from that state; buying and planting first pass through an info panel whose button calls
 * back here. PlantSeedAction leaves the chosen index in the player's FarmSlotToPlant, and
 * PlantSeed uses it once a seed is picked. Each change of a plot is followed by
 * GenerateFarmSlotsTilemap, so the map's objects match the records again.
 */
#include "game/world/farm_manager.h"

#include <string>

#include "engine/platform/error_log.h"
#include "game/core/achievement_checks.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/global_datas.h"
#include "game/core/item_database.h"
#include "game/core/numbers.h"
#include "game/core/quest_step.h"
#include "game/core/sound_cues.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/player.h"
#include "game/world/harvest_manager.h"
#include "game/world/world_view.h"

namespace game {

namespace {

using Canvas = GameServices::Canvas;

void ShowMessage(GameSession& session, const std::string& key) {
  SoundCues::Play(SoundCues::Refuse);
  session.Services().ShowInfoPanel(InfoPanelRequest::Message(Translation(key)));
}

// Replaces the first occurrence only; a text without the placeholder comes back unchanged.
std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
  if (size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

// Returns null for no index or one past the end. The pointer goes into the FarmDatas vector, so it
// must not be kept across anything that may add or remove plots.
FarmData* FarmAt(GameSession& session, std::optional<size_t> index) {
  std::vector<FarmData>& farms = session.Record().FarmDatas;
  return index && *index < farms.size() ? &farms[*index] : nullptr;
}

int32_t PlotsInCity(GameSession& session, int32_t cityId) {
  int32_t count = 0;
  for (const FarmData& farm : session.Record().FarmDatas)
    if (farm.City.Id == cityId) ++count;
  return count;
}

// Zero seconds still shows as a countdown; only a negative value reads as ready. A ripe plot has
// start 0, so its remaining time is the grow time minus the current timestamp, far below zero, and
// it reads as ready too.
void ShowRemaining(GameSession& session, const FarmData& farm) {
  const int32_t remaining = FarmManager::RemainingSeconds(farm);
  session.Services().ShowFloatingText(remaining < 0 ? Translation("HarvestReady")
                                                    : Translation("Harvest") + Mark(":") + " " +
                                                          Utils::GetTimeFromSeconds(remaining));
}

}  // namespace

int32_t FarmManager::GetGrowSpeed(const Item& item) {
  // Rounding half to even means a GrowSpeed of 5 gives 2.5 and so 2 seconds, while 7 gives 3.5 and
  // so 4.
  return RoundHalfEven(static_cast<float>(item.GrowSpeed) * 0.5f);
}

int32_t FarmManager::RemainingSeconds(const FarmData& farm) {
  if (!farm.Item) return 0;
  return GetGrowSpeed(*farm.Item) + farm.StartTimestamp - Utils::GetTimestamp();
}

int32_t FarmManager::GetGrowSeconds(GameSession& session, const FarmData& farm) {
  if (!farm.Item) return 0;
  // The record keeps only a crop's start, and the tutorial's crop is stored as one of its seed's time planted
  // long enough ago to ripen 30 seconds on. It is the one crop that grows while its quests (planting it, then
  // harvesting it) are open, and it never has more than its 30 seconds left.
  const int32_t step = session.Record().TutorialStep;
  const bool itsQuests = step == StepNumber(QuestStep::PlantSeed) || step == StepNumber(QuestStep::HarvestCrop);
  if (itsQuests && RemainingSeconds(farm) <= TutorialGrowSeconds) return TutorialGrowSeconds;
  return GetGrowSpeed(*farm.Item);
}

std::vector<std::optional<size_t>> FarmManager::PlotsOfCities(GameSession& session) {
  std::vector<std::optional<size_t>> plots(NumberSlotsPerCity * NumberOfCities);
  int32_t counters[NumberOfCities] = {};
  const std::vector<FarmData>& farms = session.Record().FarmDatas;
  for (size_t index = 0; index < farms.size(); ++index) {
    const int32_t cityId = farms[index].City.Id;
    // This test must come before counters is indexed, since cityId - 1 is used as the index.
    if (cityId < 1 || cityId > NumberOfCities) {
      engine::ErrorLog::Write("Farm plot " + std::to_string(index) + " names city " + std::to_string(cityId) +
                              ", which is not on the map; it is not shown");
      continue;
    }
    int32_t& counter = counters[cityId - 1];
    if (counter >= NumberSlotsPerCity) {
      engine::ErrorLog::Write("Farm plot " + std::to_string(index) + " is a fourth plot of city " +
                              std::to_string(cityId) + "; it is not shown");
      continue;
    }
    // The counter is the plot's place in its city, in order of purchase. The second plot of city 2
    // lands at (2 - 1) * 3 + 1 = 4.
    plots[static_cast<size_t>((cityId - 1) * NumberSlotsPerCity + counter)] = index;
    ++counter;
  }
  return plots;
}

void FarmManager::GenerateFarmSlotsTilemap(GameSession& session) {
  if (WorldView* view = session.World) view->GenerateFarmSlotsTilemap();
}

bool FarmManager::IsNextPlot(GameSession& session, int32_t cityId, int32_t placeInCity) {
  // Places count from 0, so the number of plots owned is also the next place to buy: with one plot
  // owned, place 1 is next and place 2 has to wait.
  return PlotsInCity(session, cityId) == placeInCity;
}

void FarmManager::OnClickEvent(GameSession& session, std::optional<size_t> farmIndex, int32_t plotCityId,
                               int32_t placeInCity) {
  const Player& player = session.Record();
  // Only the plots of the city the token stands in can be bought, planted or harvested.
  const bool inCity = player.CurrentCity && player.CurrentCity->Id == plotCityId;
  const FarmData* farm = FarmAt(session, farmIndex);
  GameServices& services = session.Services();

  // From here the states are tested in order: locked, empty, growing, ripe. Each branch returns,
  // so the later ones can rely on a record and then on an item being there.
  if (!farm) {
    if (player.TutorialStep < StepNumber(QuestStep::BuyFarmPlot)) {
      ShowMessage(session, "TutorialNeeded");
      return;
    }
    if (!IsNextPlot(session, plotCityId, placeInCity)) {
      services.ShowInfoPanel(InfoPanelRequest::Message(Translation("FarmSlotWaiting")));
      return;
    }
    InfoPanelRequest request = InfoPanelRequest::Message(
        Replaced(Translation("FarmSlotLocked"), "{CROWN}", std::to_string(GlobalDatas::GetFarmSlotPrice(session))));
    if (inCity) {
      // The session is captured by reference and must outlive the panel. No plot is passed on:
      // BuySlotAction works out the city and the count again when the button is pressed.
      request.ButtonAction = [&session] { BuySlotAction(session); };
      request.ButtonText = Translation("BuyNewSlot");
    }
    services.ShowInfoPanel(request);
    return;
  }
  if (!farm->Item) {
    if (player.TutorialStep < StepNumber(QuestStep::PlantSeed)) {
      ShowMessage(session, "TutorialNeeded");
      return;
    }
    if (!inCity) return;
    InfoPanelRequest request = InfoPanelRequest::Message(Translation("PlantInfo"));
    // The index is kept for the button rather than the farm pointer, which could dangle if
    // FarmDatas changes while the panel is open.
    const size_t index = *farmIndex;
    request.ButtonAction = [&session, index] { PlantSeedAction(session, index); };
    request.ButtonText = Translation("PlantAction");
    request.WithActionPoint = true;
    services.ShowInfoPanel(request);
    return;
  }
  // A growing crop, or a ripe one in another city, only tells its time. What passes this test is
  // ripe and in the token's city.
  if (farm->StartTimestamp > 0 || !inCity) {
    ShowRemaining(session, *farm);
    return;
  }
  // HarvestPlot does not test the chest for the crop itself, so this check has to come before it.
  if (Chest::IsChestFull(session, *farm->Item)) {
    ShowMessage(session, "FullChest");
    return;
  }
  if (player.TutorialStep < StepNumber(QuestStep::HarvestCrop)) {
    ShowMessage(session, "TutorialNeeded");
    return;
  }
  HarvestPlot(session, *farmIndex);
}

// Tests everything again instead of relying on the tap that opened the panel, as the city, the
// plots or the crowns may have changed since. Having exactly the price is enough.
void FarmManager::BuySlotAction(GameSession& session) {
  const Player& player = session.Record();
  if (!player.CurrentCity) {
    engine::ErrorLog::Write("BuySlotAction: the token stands on no city; no plot bought");
    return;
  }
  if (PlotsInCity(session, player.CurrentCity->Id) >= NumberSlotsPerCity) {
    ShowMessage(session, "FarmSlotsFull");
    return;
  }
  // Read once, before the plot is added, so the amount tested is also the amount charged.
  const int32_t price = GlobalDatas::GetFarmSlotPrice(session);
  if (player.Crowns < price) {
    ShowMessage(session, "NoMoney");
    return;
  }
  PlayerData::UpdateCrowns(session, false, price);
  PlayerData::AddFarmSlot(session);
  GameServices& services = session.Services();
  services.HideCanvasHelper(Canvas::InfoPanelCanvas);
  services.DisplayHeader();
  GenerateFarmSlotsTilemap(session);
  services.ValidQuestStep(QuestStep::BuyFarmPlot);
}

void FarmManager::PlantSeedAction(GameSession& session, size_t farmIndex) {
  // The choice in the chest brings back only a seed, so the plot it is meant for waits in the
  // record until PlantSeed reads it.
  session.Record().FarmSlotToPlant = farmIndex;
  GameServices& services = session.Services();
  services.HideCanvasHelper(Canvas::InfoPanelCanvas);
  services.GenerateAndOrDisplayChestPanel(ItemTypes::Seed, true);
}

void FarmManager::PlantSeed(GameSession& session, ItemData& seed) {
  Player& player = session.Record();
  GameServices& services = session.Services();
  if (player.ActionPoints <= 0) {
    ShowMessage(session, "NoActionPoint");
    return;
  }
  FarmData* farm = FarmAt(session, player.FarmSlotToPlant);
  // The order matters: Holds confirms that the entry is still in the chest before its count is
  // read. Nothing has been changed yet, so a refusal costs neither seed nor action point.
  if (!farm || farm->Item || !Chest::Holds(session, &seed) || seed.Nb < 1) {
    engine::ErrorLog::Write("PlantSeed: the plot is no longer empty or the seed no longer in the chest; nothing planted");
    return;
  }
  // A copy, because the entry is handed to RemoveItem below and may not outlast it, while the
  // achievement check still needs the item.
  const Item item = seed.Item;
  farm->Item = item;
  const int32_t now = Utils::GetTimestamp();
  if (player.TutorialStep == StepNumber(QuestStep::PlantSeed)) {
    services.ValidQuestStep(QuestStep::PlantSeed);
    // Sets the start back so that 30 seconds remain. With a grow time of 300 the start is now -
    // 270, and RemainingSeconds gives 300 - 270 = 30.
    farm->StartTimestamp = now - GetGrowSpeed(item) + TutorialGrowSeconds;
  } else {
    farm->StartTimestamp = now;
  }
  Chest::RemoveItem(session, &seed, 1);
  SoundCues::Play(SoundCues::Plant);
  session.Achievements().CheckPlantAchievement(item);
  // Clearing the choice makes a further PlantSeed call find no plot until PlantSeedAction sets a
  // new one.
  player.FarmSlotToPlant.reset();
  services.HideCanvasHelper(Canvas::ChestCanvas);
  services.HideCanvasHelper(Canvas::InfoPanelCanvas);
  GenerateFarmSlotsTilemap(session);
  PlayerData::UpdateActionsPoints(session, false, 1);
}

bool FarmManager::Ripen(GameSession& session, size_t farmIndex) {
  FarmData* farm = FarmAt(session, farmIndex);
  if (!farm || !farm->Item || farm->StartTimestamp <= 0) return false;
  // A crop ripens at the exact second it is due: with a grow time of 300, 299 seconds passed is
  // too early and 300 is enough.
  if (Utils::GetTimestamp() - farm->StartTimestamp < GetGrowSpeed(*farm->Item)) return false;
  const std::optional<Item> crop = ItemDatabase::GetBaseItemIdFromSeed(session.Catalogue(), *farm->Item);
  if (!crop) {
    engine::ErrorLog::Write("Farm plot " + std::to_string(farmIndex) + ": the catalogue has no crop for " +
                            farm->Item->Name + "; it keeps growing");
    return false;
  }
  // Start and item change together, and only once the crop is found. A start of 0 with the seed
  // still in place would offer the seed itself as a ripe harvest.
  farm->StartTimestamp = 0;
  farm->Item = *crop;
  SoundCues::Play(SoundCues::Notification);
  GenerateFarmSlotsTilemap(session);
  return true;
}

void FarmManager::HarvestPlot(GameSession& session, size_t farmIndex) {
  FarmData* farm = FarmAt(session, farmIndex);
  if (!farm || !farm->Item || farm->StartTimestamp != 0) return;
  const Item crop = *farm->Item;
  // Without a tool the harvest rule takes no action point, wears nothing out and rolls no bonus.
  // The crop is passed as a copy, since the rule may change the records.
  HarvestManager::Harvest(session, crop, nullptr);

  const int32_t draw = Utils::RandomNumber(1, 100);
  if (const std::optional<Item> seed = ItemDatabase::GetItemByName(session.Catalogue(), crop.Name + "_SEED")) {
    // A SeedChance of 25 succeeds on draws up to 25. The chest is tested after the crop went in,
    // so the crop may have taken the last place; the seed is then dropped without a message.
    if (seed->SeedChance >= draw && !Chest::IsChestFull(session, *seed)) {
      Chest::AddItem(session, *seed, 1, 0, std::nullopt, 0);
      session.Services().ShowFloatingText("+1 " + Translation("Seed"));
    }
  } else {
    engine::ErrorLog::Write("Farm harvest: the catalogue has no seed " + crop.Name + "_SEED to give back");
  }
  // The harvest rule may have changed the records: find the plot again.
  if (FarmData* harvested = FarmAt(session, farmIndex)) {
    harvested->Item.reset();
    harvested->StartTimestamp = 0;
  }
  GenerateFarmSlotsTilemap(session);
  session.Services().ValidQuestStep(QuestStep::HarvestCrop);
}

}  // namespace game
