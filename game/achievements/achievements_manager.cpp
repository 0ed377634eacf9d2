/*
 * Turns counted player actions into permanent power. Each check picks a counter in the player
 * record, a ladder and a power total, and hands them to Advance, which changes the counter, adds
 * power for the thresholds crossed and announces them through ShowAchievement. CalculAllBonus
 * derives the same totals from the counters alone, so its rules for which keys count must match
 * what the checks pass as qualifying. Of only makes and installs the manager; Start has to run
 * before the page counts and totals can be relied on.
 */
#include "game/achievements/achievements_manager.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "game/core/game_error.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/numbers.h"
#include "game/core/quest_step.h"
#include "game/core/sound_cues.h"
#include "game/core/utils.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

template <typename E>
int32_t MemberCount() {
  return static_cast<int32_t>(EnumMembers<E>().size());
}

// Rounds up so that a partly filled page still counts: with three ladders to a page, 7 ladders
// need 3 pages and 6 need 2. The casts to float keep the division from dropping the remainder
// before it is rounded.
int32_t PagesFor(int32_t ladders) {
  return CeilToInt(static_cast<float>(ladders) / static_cast<float>(AchievementsManager::PerPage));
}

// Power of the levels reached over the keys of a per-specialization counter that belong to its category.
template <typename Belongs>
int32_t PowerOf(const SpecializationMap& counters, const AchievementsManager::Ladder& ladder, Belongs belongs) {
  int32_t power = 0;
  // Each key climbs the ladder on its own, so counts of different specializations are not pooled.
  // Two craft counters of 25 and 4 give 3 levels and none, hence 15 power; a pooled 29 would also
  // give 3, but two counters of 5 give 2 levels where a pooled 10 hides which were earned.
  for (const auto& [specialization, count] : counters) {
    if (belongs(specialization)) {
      power += AchievementsManager::PowerPerLevel * AchievementsManager::LevelsReached(ladder, count);
    }
  }
  return power;
}

}  // namespace

AchievementsManager& AchievementsManager::Of(GameSession& session) {
  // The cast gives null both when the session holds no checks and when it holds another
  // implementation; either way a new manager is installed.
  if (auto* manager = dynamic_cast<AchievementsManager*>(session.FindAchievements())) return *manager;
  auto made = std::make_unique<AchievementsManager>(session);
  // The reference is taken before the pointer is moved away; the move hands over ownership but
  // leaves the object where it is, so the reference stays good.
  AchievementsManager& manager = *made;
  session.InstallAchievements(std::move(made));
  return manager;
}

void AchievementsManager::Start() {
  TotalCrafts = MemberCount<WeaponTypes>() + MemberCount<ArmorTypes>();
  NbPagesCrafts = PagesFor(TotalCrafts);
  TotalHarvest = MemberCount<ResourceTypes>();
  NbPagesHarvest = PagesFor(TotalHarvest);
  TotalPlant = MemberCount<SeedTypes>();
  NbPagesPlant = PagesFor(TotalPlant);
  TotalEnchant = MemberCount<Elements>() - 1;  // None is no enchantment
  NbPagesEnchant = PagesFor(TotalEnchant);
  NbPagesGlobal = PagesFor(TotalGlobal);
  // Page 0 is the introduction and lies outside the sum, so the sum is itself the number of the
  // last page.
  LastPage = NbPagesGlobal + NbPagesCrafts + NbPagesHarvest + NbPagesPlant + NbPagesEnchant;
  CalculAllBonus();

  GameServices& services = Session.Services();
  services.HideCanvasHelper(GameServices::Canvas::AchievementsCanvas);
  services.SetOpenAchievementsButtonShown(Session.Record().TutorialStep >= StepNumber(QuestStep::Finished));
}

// Assigns each total instead of adding to it, so it can be run again at any time without counting
// a level twice.
void AchievementsManager::CalculAllBonus() {
  const Player& player = Session.Record();
  // The filter is needed because Advance raises the counter even for an item that does not
  // qualify, so the map can hold keys outside the category. Without it a restart would grant power
  // the checks had withheld.
  PowerUnlockedCraft = PowerOf(player.NbCraftsByType, NbCraftsToUnlock,
                               [](SpecializationTypes s) { return ItemDatabase::IsArmorOrWeapon(s); });
  PowerUnlockedHarvest = PowerOf(player.NbHarvestsByType, NbHarvestToUnlock,
                                 [](SpecializationTypes s) { return ItemDatabase::IsResource(s); });
  PowerUnlockedPlant =
      PowerOf(player.NbPlantsByType, NbPlantToUnlock, [](SpecializationTypes s) { return ItemDatabase::IsSeed(s); });
  PowerUnlockedEnchant = PowerOf(player.NbEnchantsByType, NbEnchantToUnlock, [](SpecializationTypes) { return true; });
  // Each of the six counters is measured separately, though three share the dungeon ladder: 35
  // victories and 20 defeats give 2 levels and 1, together 15 power.
  PowerUnlockedGlobal = PowerPerLevel * (LevelsReached(NbActionPointsToUnlock, player.NbActionPointsUsed) +
                                         LevelsReached(NbDungeonToUnlock, player.NbDungeonPointsUsed) +
                                         LevelsReached(NbDungeonToUnlock, player.NbDungeonDefeats) +
                                         LevelsReached(NbDungeonToUnlock, player.NbDungeonVictories) +
                                         LevelsReached(NbAdsToUnlock, player.NbTotalAdsWatched) +
                                         LevelsReached(NbCrownsToUnlock, player.NbCrownsWon));
}

void AchievementsManager::CheckCraftAchievement(const Item& item) {
  const SpecializationTypes s = Utils::GetSpecializationTypesEnum(item);
  // Indexing the map creates the entry at zero the first time a specialization is seen, so a new
  // player's record needs no entries beforehand.
  Advance(Session.Record().NbCraftsByType[s], 1, NbCraftsToUnlock, PowerUnlockedCraft,
          ItemDatabase::IsArmorOrWeapon(item), "AchievementsCraft", EnumName(s));
}

void AchievementsManager::CheckHarvestAchievement(const Item& item) {
  const SpecializationTypes s = Utils::GetSpecializationTypesEnum(item);
  Advance(Session.Record().NbHarvestsByType[s], 1, NbHarvestToUnlock, PowerUnlockedHarvest,
          ItemDatabase::IsResource(item), "AchievementsHarvest", EnumName(s));
}

void AchievementsManager::CheckPlantAchievement(const Item& item) {
  const SpecializationTypes s = Utils::GetSpecializationTypesEnum(item);
  Advance(Session.Record().NbPlantsByType[s], 1, NbPlantToUnlock, PowerUnlockedPlant, ItemDatabase::IsSeed(item),
          "AchievementsPlant", EnumName(s));
}

void AchievementsManager::CheckEnchantAchievement(Elements element) {
  // The element is checked before any counter is touched, so a refused call leaves the record
  // unchanged.
  const std::optional<SpecializationTypes> s = ConvertByName<SpecializationTypes>(element);
  if (element == Elements::None || !s) {
    throw GameError("CheckEnchantAchievement: an enchantment needs an element, not " + std::string(EnumName(element)));
  }
  Advance(Session.Record().NbEnchantsByType[*s], 1, NbEnchantToUnlock, PowerUnlockedEnchant, true,
          "AchievementsEnchant", EnumName(*s));
}

void AchievementsManager::CheckActionPointsAchievement(int32_t nb) {
  Advance(Session.Record().NbActionPointsUsed, nb, NbActionPointsToUnlock, PowerUnlockedGlobal, true,
          "AchievementsGlobal", "AchievementsActionPoints");
}

void AchievementsManager::CheckDungeonPointsAchievement(int32_t nb) {
  Advance(Session.Record().NbDungeonPointsUsed, nb, NbDungeonToUnlock, PowerUnlockedGlobal, true, "AchievementsGlobal",
          "AchievementsDungeonPoints");
}

void AchievementsManager::CheckCrownAchievement(int32_t nb) {
  Advance(Session.Record().NbCrownsWon, nb, NbCrownsToUnlock, PowerUnlockedGlobal, true, "AchievementsGlobal",
          "AchievementsCrowns");
}

void AchievementsManager::CheckDungeonVictoryAchievement() {
  Advance(Session.Record().NbDungeonVictories, 1, NbDungeonToUnlock, PowerUnlockedGlobal, true, "AchievementsGlobal",
          "AchievementsDungeonVictory");
}

void AchievementsManager::CheckDungeonDefeatAchievement() {
  Advance(Session.Record().NbDungeonDefeats, 1, NbDungeonToUnlock, PowerUnlockedGlobal, true, "AchievementsGlobal",
          "AchievementsDungeonDefeat");
}

void AchievementsManager::CheckAdsAchievement() {
  Advance(Session.Record().NbTotalAdsWatched, 1, NbAdsToUnlock, PowerUnlockedGlobal, true, "AchievementsGlobal",
          "AchievementsAds");
}

int32_t AchievementsManager::TotalPowerUnlocked() const {
  return PowerUnlockedCraft + PowerUnlockedEnchant + PowerUnlockedGlobal + PowerUnlockedHarvest + PowerUnlockedPlant;
}

void AchievementsManager::ShowAchievement(const std::string& title, const std::string& text) {
  Player& player = Session.Record();
  // Taking the maximum keeps the peak from falling when the equipped power is lower now. Advance
  // adds to its total before it calls here, so the new level is already in the manager's totals
  // when the power is read.
  player.MaxPowerReached = std::max(player.MaxPowerReached, PlayerData::GetTotalPowerEquiped(Session));
  SoundCues::Play(SoundCues::LevelUp);
  Session.Services().ShowAchievementPopup(Translation("AchievementUnlocked") + "\n\"" + title + "\"\n" + text,
                                          PopupSeconds);
}

int32_t AchievementsManager::LevelsReached(const Ladder& ladder, int32_t counter) {
  // A counter equal to a threshold has reached it: on the craft ladder 9 gives 1 level, 10 gives
  // 2, and 80 or more gives all 5.
  return static_cast<int32_t>(std::count_if(ladder.begin(), ladder.end(), [&](int32_t t) { return counter >= t; }));
}

void AchievementsManager::Advance(int32_t& counter, int32_t change, const Ladder& ladder, int32_t& total,
                                  bool qualifies, std::string_view titleKey, std::string_view textKey) {
  // Must be read before the change, since counter refers straight into the player record and the
  // old value is gone afterwards.
  const int32_t before = LevelsReached(ladder, counter);
  counter += change;
  if (!qualifies) return;
  const int32_t after = LevelsReached(ladder, counter);
  if (after <= before) return;
  // One change may cross several thresholds: action points going from 100 to 700 pass 150, 300 and
  // 600, which adds 15 power but shows a single pop-up.
  total += PowerPerLevel * (after - before);
  ShowAchievement(Translation(titleKey), Translation(textKey));
}

}  // namespace game
