/*
 * Maps each quest step to an ordered list of places, and tests item names against a wildcard
 * pattern. Small builders make single entries, while Reading and Crafting make whole lists that
 * several steps use. The order within a list carries the logic: the marker takes the first entry
 * that resolves, so the places closest to finishing the action stand before those that lead to
 * them. The paths and patterns are views of string literals, so they stay valid for the whole run.
 */
#include "game/ui/tutorial/quest_targets.h"

#include <map>

namespace game {

namespace {

using Kind = QuestTarget::Kind;

constexpr std::string_view ActionButton = "InfoPanelCanvas/InfoPanel/ActionButton";
constexpr std::string_view ChestContent = "ChestCanvas/ChestPanel/ChestScroll/ChestContent";
constexpr std::string_view CraftButton = "CraftPanelCanvas/CraftInfoPanel/ContentPanel/Button";

QuestTarget At(std::string_view path) { return {Kind::Interface, path, {}}; }
QuestTarget Slot(std::string_view container, std::string_view item) { return {Kind::ItemSlot, container, item}; }
// Path stays empty because these kinds are located from the player's position and the world's
// cities and mines.
QuestTarget Place(Kind kind) { return {kind, {}, {}}; }
// A place on the way to wearing a weapon, which only leads anywhere while no gear is worn.
QuestTarget Gear(QuestTarget target) {
  // Once gear is worn these entries no longer resolve, and the step falls through to the entries
  // after them.
  target.Condition = QuestTarget::When::WithoutGear;
  return target;
}

std::vector<QuestTarget> Reading() {
  return {At("UICanvas/BookPanel/NextButtonWithStep"), At(QuestTargets::BookButton)};
}

// The item goes into both the button and the slot entry, because the button's check repeats the
// slot search with it.
std::vector<QuestTarget> Crafting(std::string_view item) {
  return {{Kind::CraftButton, CraftButton, item}, {Kind::CraftSlot, QuestTargets::CraftList, item},
          At("UICanvas/MenuBar/CraftButton")};
}

const std::map<QuestStep, std::vector<QuestTarget>>& Table() {
  // Built on the first call and shared afterwards, which lets Of hand out references into it.
  static const std::map<QuestStep, std::vector<QuestTarget>> table = {
      {QuestStep::Introduction, Reading()},
      {QuestStep::BuyFarmPlot, {At(ActionButton), Place(Kind::CityPlot), Place(Kind::NearestCity)}},
      {QuestStep::PlantSeed,
       {At(ActionButton), Slot(ChestContent, "T1_*_SEED"), Place(Kind::CityPlot), Place(Kind::NearestCity)}},
      {QuestStep::HarvestCrop, {Place(Kind::CityPlot), Place(Kind::NearestCity)}},
      {QuestStep::OpenShop, {At("UICanvas/MenuBar/ShopButton")}},
      {QuestStep::EquipGear, {At(ActionButton), Slot(ChestContent, "T1_*_TOOL"), At("UICanvas/ChestButton")}},
      {QuestStep::HarvestResource,
       {At("WorldCanvas/MineButton"), At("WorldCanvas/WoodButton"), At("WorldCanvas/HuntButton"),
        Place(Kind::NearestMine), At("UICanvas/MenuBar/WorldButton")}},
      {QuestStep::CraftResource, Crafting("T1_WOOD")},
      {QuestStep::OpenPlayerScreen, {At("UICanvas/MenuBar/PlayerButton")}},
      {QuestStep::ReadAboutCrafting, Reading()},
      {QuestStep::CraftWeapon, Crafting("T1_*_WEAPON")},
      {QuestStep::ReadAboutDungeons, Reading()},
      {QuestStep::ExploreDungeon,
       {Gear({Kind::Interface, ActionButton, {}}), Gear({Kind::ItemSlot, ChestContent, "T1_*_WEAPON"}),
        Gear(At("UICanvas/ChestButton")), At("DungeonCanvas/ExplorationButton"),
        At("WorldCanvas/CityPanel/DungeonButton"), Place(Kind::NearestCity),
        {Kind::Interface, "UICanvas/MenuBar/DungeonButton", {}, QuestTarget::When::InCity},
        At("UICanvas/MenuBar/WorldButton")}},
  };
  return table;
}

}  // namespace

const std::vector<QuestTarget>& QuestTargets::Of(QuestStep step) {
  static const std::vector<QuestTarget> none;
  const auto found = Table().find(step);
  // A step without an entry gets the shared empty list, so a caller's loop simply runs zero times.
  return found == Table().end() ? none : found->second;
}

bool QuestTargets::NameMatches(std::string_view name, std::string_view pattern) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return name == pattern;
  const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  // The length test stops head and tail from sharing characters: "T1_*_SEED" needs 3 + 5 = 8, so
  // "T1_SEED" with 7 fails although it starts and ends correctly. The star may stand for nothing,
  // so "T1__SEED" passes.
  return name.size() >= head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

}  // namespace game
