/*
 * Lays out one numbered page of achievements as text and bar views. Build walks the categories in
 * order, using the manager's page counts to find the one that owns the page, then has
 * SpecializationViews or GlobalViews make its ladder views from the player record. Both go through
 * View, which joins heading, counter and Thresholds and takes the bar from LadderFill. Nothing is
 * kept between calls, so a page has to be built again to show changed counters.
 */
#include "game/achievements/achievements_page.h"

#include <algorithm>
#include <array>
#include <functional>

#include "game/core/game_session.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

enum class Category { Craft, Harvest, Plant, Enchant, Global };

// Looks the key up without inserting it, as the record is read only here; a specialization never
// counted shows as 0.
int32_t Counter(const SpecializationMap& counters, SpecializationTypes type) {
  auto found = counters.find(type);
  return found == counters.end() ? 0 : found->second;
}

AchievementsPage::LadderView View(std::string icon, const std::string& heading, int32_t counter,
                                 const AchievementsManager::Ladder& ladder) {
  return {std::move(icon), heading + "\n" + std::to_string(counter) + "\n" + AchievementsPage::Thresholds(ladder, counter),
          AchievementsPage::LadderFill(ladder, counter)};
}

// The specialization at position i of a per-specialization category.
SpecializationTypes LadderAt(Category category, int32_t i) {
  // Craft positions index SpecializationTypes directly, so the armours and weapons must stay at
  // its start. The other categories follow the order of their own enum and cross over by name, so
  // each of those members needs a namesake in SpecializationTypes, because the result is used
  // without a check. The enchantments add 1 to step over None, which must therefore stay first in
  // Elements.
  switch (category) {
    case Category::Craft: return EnumMembers<SpecializationTypes>()[static_cast<size_t>(i)];
    case Category::Harvest:
      return *ConvertByName<SpecializationTypes>(EnumMembers<ResourceTypes>()[static_cast<size_t>(i)]);
    case Category::Plant: return *ConvertByName<SpecializationTypes>(EnumMembers<SeedTypes>()[static_cast<size_t>(i)]);
    default: return *ConvertByName<SpecializationTypes>(EnumMembers<Elements>()[static_cast<size_t>(i) + 1]);
  }
}

// The item pictures of the specializations, in the order of SpecializationTypes; the elements are their crops.
constexpr std::array<const char*, 26> ItemPictures = {
    "LIGHT_ARMOR",     "MEDIUM_ARMOR",     "HEAVY_ARMOR",     "LIGHT_BOOTS",     "MEDIUM_BOOTS",   "HEAVY_BOOTS",
    "LIGHT_GLOVES",    "MEDIUM_GLOVES",    "HEAVY_GLOVES",    "LIGHT_HELMET",    "MEDIUM_HELMET",  "HEAVY_HELMET",
    "LIGHT_SHOULDERS", "MEDIUM_SHOULDERS", "HEAVY_SHOULDERS", "ONEHAND_WEAPON",  "TWOHANDS_WEAPON", "BOW_WEAPON",
    "CROSSBOW_WEAPON", "MINERAL",          "WOOD",            "LEATHER",         "FIRE",           "ICE",
    "LIGHTNING",       "EARTH"};

// A craft or harvest ladder shows the item it counts, a planting ladder the seed, an enchantment its element.
std::string Icon(Category category, SpecializationTypes type) {
  // The enum value is the index into the pictures, so a specialization added or moved needs the
  // same change at the same position in ItemPictures.
  const std::string item = ItemPictures[static_cast<size_t>(type)];
  switch (category) {
    case Category::Plant: return "Sprites/Items/" + item + "_SEED";
    case Category::Enchant: return "Sprites/UI/Icon" + std::string(EnumName(type));
    default: return "Sprites/Items/" + item;
  }
}

std::vector<AchievementsPage::LadderView> SpecializationViews(const Player& player, Category category, int32_t first,
                                                              int32_t count) {
  std::vector<AchievementsPage::LadderView> views;
  // Positions count within the category, from first up to but not including first + count; a count
  // of 0 gives no views.
  for (int32_t i = first; i < first + count; ++i) {
    const SpecializationTypes type = LadderAt(category, i);
    std::string heading = Translation(EnumName(type));
    std::string icon = Icon(category, type);
    switch (category) {
      case Category::Craft:
        views.push_back(View(icon, heading, Counter(player.NbCraftsByType, type), AchievementsManager::NbCraftsToUnlock));
        break;
      case Category::Harvest:
        views.push_back(
            View(icon, heading, Counter(player.NbHarvestsByType, type), AchievementsManager::NbHarvestToUnlock));
        break;
      case Category::Plant:
        // The translated name is that of the specialization alone, so the suffix is what tells the
        // reader that the ladder counts planting.
        heading += " (" + Translation("Seed") + ")";
        views.push_back(View(icon, heading, Counter(player.NbPlantsByType, type), AchievementsManager::NbPlantToUnlock));
        break;
      // Only enchantments arrive here, since Build sends the global category to GlobalViews.
      default:
        views.push_back(
            View(icon, heading, Counter(player.NbEnchantsByType, type), AchievementsManager::NbEnchantToUnlock));
    }
  }
  return views;
}

std::vector<AchievementsPage::LadderView> GlobalViews(const Player& player, int32_t pageInCategory) {
  using M = AchievementsManager;
  // The split into two pages of three is written out by hand, so it has to agree with TotalGlobal
  // and PerPage: a seventh global ladder would add a page, yet every page but the first shows the
  // dungeon ladders.
  if (pageInCategory == 1) {
    return {View("Sprites/UI/IconActionPoints", Translation("AchievementsActionPoints"), player.NbActionPointsUsed,
                 M::NbActionPointsToUnlock),
            View("Sprites/UI/IconShop", Translation("AchievementsAds"), player.NbTotalAdsWatched, M::NbAdsToUnlock),
            View("Sprites/UI/IconCrowns", Translation("AchievementsCrowns"), player.NbCrownsWon, M::NbCrownsToUnlock)};
  }
  return {View("Sprites/UI/IconDungeonPoints", Translation("AchievementsDungeonPoints"), player.NbDungeonPointsUsed,
               M::NbDungeonToUnlock),
          View("Sprites/UI/IconDungeon", Translation("AchievementsDungeonVictory"), player.NbDungeonVictories,
               M::NbDungeonToUnlock),
          View("Sprites/UI/IconDungeon", Translation("AchievementsDungeonDefeat"), player.NbDungeonDefeats,
               M::NbDungeonToUnlock)};
}

// One row of the page plan that Build walks; the order of the rows is the order of the categories
// in the panel.
struct CategoryPlan {
  Category Kind;
  const char* TitleKey;
  int32_t Pages;
  int32_t Ladders;
  int32_t Power;
};

}  // namespace

std::string AchievementsPage::Thresholds(const AchievementsManager::Ladder& ladder, int32_t counter) {
  std::string text;
  for (size_t i = 0; i < ladder.size(); ++i) {
    if (i > 0) text += "/";
    // Strictly below is red, so a counter equal to the threshold is green, in step with
    // LevelsReached. On the craft ladder a counter of 12 colours 5 and 10 green and 20, 40 and 80
    // red.
    text += std::string("<color=") + (counter < ladder[i] ? "red" : "green") + ">" + std::to_string(ladder[i]) +
            "</color>";
  }
  return text;
}

float AchievementsPage::LadderFill(const AchievementsManager::Ladder& ladder, int32_t counter) {
  const int32_t reached = AchievementsManager::LevelsReached(ladder, counter);
  // A full ladder has no next threshold, so it must leave here before the index below would run
  // past the end.
  if (reached == static_cast<int32_t>(ladder.size())) return 1;
  const int32_t from = reached == 0 ? 0 : ladder[static_cast<size_t>(reached) - 1];
  const int32_t to = ladder[static_cast<size_t>(reached)];
  // The way is measured from the last threshold reached, or from 0 before the first. A craft
  // counter of 15 has reached 2 levels and is halfway from 10 to 20, so the bar is (2 + 0.5) / 5 =
  // 0.5. The clamp keeps a negative counter at an empty bar, and the thresholds must rise strictly
  // or the divisor would be zero.
  const float partial = std::clamp(static_cast<float>(counter - from) / static_cast<float>(to - from), 0.0f, 1.0f);
  return (static_cast<float>(reached) + partial) / static_cast<float>(ladder.size());
}

AchievementsPage AchievementsPage::Build(const AchievementsManager& manager, int32_t page) {
  const CategoryPlan plan[] = {
      {Category::Craft, "AchievementsCraft", manager.NbPagesCrafts, manager.TotalCrafts, manager.PowerUnlockedCraft},
      {Category::Harvest, "AchievementsHarvest", manager.NbPagesHarvest, manager.TotalHarvest,
       manager.PowerUnlockedHarvest},
      {Category::Plant, "AchievementsPlant", manager.NbPagesPlant, manager.TotalPlant, manager.PowerUnlockedPlant},
      {Category::Enchant, "AchievementsEnchant", manager.NbPagesEnchant, manager.TotalEnchant,
       manager.PowerUnlockedEnchant},
      {Category::Global, "AchievementsGlobal", manager.NbPagesGlobal, AchievementsManager::TotalGlobal,
       manager.PowerUnlockedGlobal},
  };
  // Starts at 1 because page 0 belongs to the introduction. Each category passed over moves the
  // start on by its pages: after 7 craft pages the harvest begins at page 8.
  int32_t firstPage = 1;
  for (const CategoryPlan& category : plan) {
    if (page < firstPage || page >= firstPage + category.Pages) {
      firstPage += category.Pages;
      continue;
    }
    const int32_t pageInCategory = page - firstPage + 1;
    AchievementsPage shown;
    shown.TitleText = Translation(category.TitleKey);
    // The 5 is the number of levels in a ladder, so the six global ladders can give at most 5 * 6
    // * 5 = 150 power.
    const int32_t most = AchievementsManager::PowerPerLevel * category.Ladders * 5;
    shown.LeftText = Translation("AchievementsPower") + "\n\"" + shown.TitleText + "\"\n\n<size=30>" +
                     std::to_string(category.Power) + "/" + std::to_string(most) + "</size>";
    if (category.Kind == Category::Global) {
      shown.Ladders = GlobalViews(manager.Session.Record(), pageInCategory);
      // Here the blank line goes only between blocks, while the other categories also end with
      // one.
      for (const LadderView& ladder : shown.Ladders)
        shown.RightText += (shown.RightText.empty() ? "" : "\n\n") + ladder.Text;
      return shown;
    }
    const int32_t first = AchievementsManager::PerPage * (pageInCategory - 1);
    // The last page takes what is left: of 7 ladders on 3 pages, page 3 starts at position 6 and
    // shows 1.
    const int32_t count = pageInCategory == category.Pages ? category.Ladders - first : AchievementsManager::PerPage;
    shown.Ladders = SpecializationViews(manager.Session.Record(), category.Kind, first, std::max(0, count));
    for (const LadderView& ladder : shown.Ladders) shown.RightText += ladder.Text + "\n\n";
    return shown;
  }
  // Reached for page 0, a negative number or one past the last page; the ladder list stays empty.
  return {Translation("Achievements"), Translation("Achievements1A"), Translation("Achievements1B")};
}

}  // namespace game
