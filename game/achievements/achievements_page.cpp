/*
 * Turns a page number into three display strings by walking an ordered plan of categories until
 * one covers the page. The category's kind then selects which player counters and which ladder of
 * AchievementsManager are shown. Per-specialization categories go through LadderAt and
 * SpecializationBlocks, global ones through GlobalBlocks, and both end in LadderBlock and
 * Thresholds. Nothing is cached or changed: counters are read from the Player singleton, page
 * counts and earned power from the manager passed in.
 */
#include "game/achievements/achievements_page.h"

#include <algorithm>
#include <functional>

#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

// Tells the helpers which counter map, ladder and enumeration apply; Global has no
// per-specialization counters and takes its own path.
enum class Category { Craft, Harvest, Plant, Enchant, Global };

// A specialization with no entry yet counts as 0; find is used so that the lookup adds nothing to
// the record.
int32_t Counter(const SpecializationMap& counters, SpecializationTypes type) {
  auto found = counters.find(type);
  return found == counters.end() ? 0 : found->second;
}

// The same counter is printed and used to colour the thresholds, so the two cannot disagree.
std::string LadderBlock(const std::string& heading, int32_t counter, const AchievementsManager::Ladder& ladder) {
  return heading + "\n" + std::to_string(counter) + "\n" + AchievementsPage::Thresholds(ladder, counter);
}

// The specialization at position i of a per-specialization category.
SpecializationTypes LadderAt(Category category, int32_t i) {
  // Conversion goes by member name, and the result is dereferenced unchecked: each resource, seed
  // and element reached here needs a SpecializationTypes member of the same name. Crafts index
  // that enumeration directly, so its member order decides the order of the blocks.
  switch (category) {
    case Category::Craft: return EnumMembers<SpecializationTypes>()[static_cast<size_t>(i)];
    case Category::Harvest:
      return *ConvertByName<SpecializationTypes>(EnumMembers<ResourceTypes>()[static_cast<size_t>(i)]);
    case Category::Plant: return *ConvertByName<SpecializationTypes>(EnumMembers<SeedTypes>()[static_cast<size_t>(i)]);
    // The + 1 skips the first member of Elements, so position 0 shows the second one.
    default: return *ConvertByName<SpecializationTypes>(EnumMembers<Elements>()[static_cast<size_t>(i) + 1]);
  }
}

// Covers positions first to first + count - 1; a count of 0 gives an empty text. The caller must
// keep the range inside the category's enumeration, as LadderAt checks no bounds.
std::string SpecializationBlocks(Category category, int32_t first, int32_t count) {
  const Player& player = Player::Instance();
  std::string text;
  for (int32_t i = first; i < first + count; ++i) {
    const SpecializationTypes type = LadderAt(category, i);
    std::string heading = Translation(EnumName(type));
    switch (category) {
      case Category::Craft:
        text += LadderBlock(heading, Counter(player.NbCraftsByType, type), AchievementsManager::NbCraftsToUnlock);
        break;
      case Category::Harvest:
        text += LadderBlock(heading, Counter(player.NbHarvestsByType, type), AchievementsManager::NbHarvestToUnlock);
        break;
      case Category::Plant:
        // The suffix sets a planting heading apart from the harvest heading, which is built from
        // the specialization name alone.
        heading += " (" + Translation("Seed") + ")";
        text += LadderBlock(heading, Counter(player.NbPlantsByType, type), AchievementsManager::NbPlantToUnlock);
        break;
      default:
        text += LadderBlock(heading, Counter(player.NbEnchantsByType, type), AchievementsManager::NbEnchantToUnlock);
    }
    text += "\n\n";
  }
  return text;
}

// Page 1 holds action points, adverts and crowns; any other value gives the dungeon page.
std::string GlobalBlocks(int32_t pageInCategory) {
  const Player& player = Player::Instance();
  using M = AchievementsManager;
  if (pageInCategory == 1) {
    return LadderBlock(Translation("AchievementsActionPoints"), player.NbActionPointsUsed, M::NbActionPointsToUnlock) +
           "\n\n" + LadderBlock(Translation("AchievementsAds"), player.NbTotalAdsWatched, M::NbAdsToUnlock) + "\n\n" +
           LadderBlock(Translation("AchievementsCrowns"), player.NbCrownsWon, M::NbCrownsToUnlock);
  }
  // Points used, victories and defeats are three separate counters measured against one shared
  // ladder, so changing NbDungeonToUnlock moves all three.
  return LadderBlock(Translation("AchievementsDungeonPoints"), player.NbDungeonPointsUsed, M::NbDungeonToUnlock) +
         "\n\n" + LadderBlock(Translation("AchievementsDungeonVictory"), player.NbDungeonVictories, M::NbDungeonToUnlock) +
         "\n\n" + LadderBlock(Translation("AchievementsDungeonDefeat"), player.NbDungeonDefeats, M::NbDungeonToUnlock);
}

// One category's row in the page plan: Pages decides how many page numbers it takes, Ladders sets
// both its highest power and where its last page stops, and Power is what has been earned so far.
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
  // A threshold equal to the counter is already reached: with a counter of 10, thresholds 5 and 10
  // are green and 20 is red.
  for (size_t i = 0; i < ladder.size(); ++i) {
    if (i > 0) text += "/";
    text += std::string("<color=") + (counter < ladder[i] ? "red" : "green") + ">" + std::to_string(ladder[i]) +
            "</color>";
  }
  return text;
}

AchievementsPage AchievementsPage::Build(const AchievementsManager& manager, int32_t page) {
  // The order of the rows is the order of the pages. The table is rebuilt on each call, so it
  // follows the manager's current counts and power.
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
  int32_t firstPage = 1;
  for (const CategoryPlan& category : plan) {
    // firstPage is the number of the category's first page. With 3 craft and 2 harvest pages, page
    // 5 fails 1 to 3, firstPage becomes 4, and harvest matches with pageInCategory 2. A category
    // with no pages never matches.
    if (page < firstPage || page >= firstPage + category.Pages) {
      firstPage += category.Pages;
      continue;
    }
    const int32_t pageInCategory = page - firstPage + 1;
    AchievementsPage shown;
    shown.TitleText = Translation(category.TitleKey);
    // The 5 is the number of levels in a ladder: 4 ladders at 2 power per level would give 2 * 4 *
    // 5 = 40.
    const int32_t most = AchievementsManager::PowerPerLevel * category.Ladders * 5;
    shown.LeftText = Translation("AchievementsPower") + "\n\"" + shown.TitleText + "\"\n\n<size=30>" +
                     std::to_string(category.Power) + "/" + std::to_string(most) + "</size>";
    if (category.Kind == Category::Global) {
      shown.RightText = GlobalBlocks(pageInCategory);
      return shown;
    }
    const int32_t first = AchievementsManager::PerPage * (pageInCategory - 1);
    // The last page takes only what remains: with 8 ladders at 3 per page, page 3 starts at
    // position 6 and shows 2. A full count there would index past the enumeration.
    const int32_t count = pageInCategory == category.Pages ? category.Ladders - first : AchievementsManager::PerPage;
    shown.RightText = SpecializationBlocks(category.Kind, first, std::max(0, count));
    return shown;
  }
  // Reached by page 0, by negative numbers and by numbers past the last category.
  return {Translation("Achievements"), Translation("Achievements1A"), Translation("Achievements1B")};
}

}  // namespace game
