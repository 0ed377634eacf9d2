/*
 * Turns a press of the craft button into a finished item: it works out the recipe, takes the
 * resources, adds the product to the chest and credits experience, achievements, quest steps and
 * action points. OnClickCraft runs the checks of Refusal and goes on to DoCraft when none fails.
 * Both the check and the payment get their recipe from GetResourcesForCraft, so the same amounts
 * are tested and taken. All lasting changes go through the session passed in. The craft screen is
 * optional and is redrawn only when the session has one.
 */
#include "game/crafting/craft_manager.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "base/ascii_case.h"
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
#include "game/crafting/craft_screen.h"
#include "game/progression/chest.h"
#include "game/progression/item_data_power.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

constexpr int32_t TierOneToolCost = 5;
constexpr int32_t CraftCost = 1;

// One line of a recipe row. Kind is a view and owns no text, so what it points to must live until
// Add returns.
struct Cost {
  std::string_view Kind;  // the name's part after "T<tier>_", in any case
  int32_t Count;
};

// Adds entries by catalogue name, keeping the names the catalogue does not hold.
class RecipeBuilder {
 public:
  explicit RecipeBuilder(const ItemCatalogue& catalogue) : Catalogue(catalogue) {}

  void Add(int32_t tier, std::initializer_list<Cost> costs) {
    for (const Cost& cost : costs) {
      // Tier 3 with the kind "Mineral" gives "T3_MINERAL". The capitals are needed because
      // enumeration names such as "Mineral" are mixed case and catalogue names are not.
      const std::string name = "T" + std::to_string(tier) + "_" + base::AsciiUpperCase(cost.Kind);
      if (const Item* resource = ItemDatabase::FindItemByName(Catalogue, name)) {
        Built.Entries.push_back({*resource, cost.Count});
      } else {
        engine::ErrorLog::Write("GetResourcesForCraft() the catalogue has no resource " + name +
                                ": the recipe cannot be crafted");
        // Kept rather than dropped: a recipe that silently lost a resource would look cheaper than
        // it is.
        Built.MissingResources.push_back({name, cost.Count});
      }
    }
  }
  // Moves the recipe out, so it is called once, after the last Add.
  Recipe Take() { return std::move(Built); }

 private:
  // A reference, so the catalogue must outlive the builder.
  const ItemCatalogue& Catalogue;
  Recipe Built;
};

constexpr std::string_view Mineral = EnumName(ItemSubtypes::Mineral);
constexpr std::string_view Wood = EnumName(ItemSubtypes::Wood);
constexpr std::string_view Leather = EnumName(ItemSubtypes::Leather);

// The resources of the item itself, without enchantment. False when no row of the rule fits the item.
bool AddBaseRecipe(const Item& item, RecipeBuilder& recipe) {
  const int32_t t = item.Tier;
  const int32_t m = t + 16;
  // The f suffix keeps the product in single precision, as RoundHalfEven refuses a double. Halves
  // go to the even neighbour: tier 1 gives 8.5 and so 8, tier 3 gives 9.5 and so 10.
  const int32_t h = RoundHalfEven(static_cast<float>(t + 16) * 0.5f);
  const int32_t l = 2 * t;
  // Tier 1 has no tier below it, so t - 1 would ask the catalogue for "T0_" names.
  const bool withLowerTier = t >= 2;
  // Medium, Heavy and Light are settled by Subtype alone, before Type is looked at. At tier 3,
  // Medium takes 10 mineral and 10 leather of tier 3 plus 3 of each of tier 2; Heavy takes 19
  // mineral of tier 3 plus 6 of tier 2.
  switch (item.Subtype) {
    case ItemSubtypes::Medium:
      recipe.Add(t, {{Mineral, h}, {Leather, h}});
      if (withLowerTier) recipe.Add(t - 1, {{Mineral, t}, {Leather, t}});
      return true;
    case ItemSubtypes::Heavy:
      recipe.Add(t, {{Mineral, m}});
      if (withLowerTier) recipe.Add(t - 1, {{Mineral, l}});
      return true;
    case ItemSubtypes::Light:
      recipe.Add(t, {{Leather, m}});
      if (withLowerTier) recipe.Add(t - 1, {{Leather, l}});
      return true;
    default:
      break;
  }
  switch (item.Type) {
    case ItemTypes::Resource:
      // The joined string is a temporary that lives until the end of this statement, long enough
      // for the view in Cost. A refined T2_WOOD takes one T2_WOOD_BASE.
      recipe.Add(t, {{std::string(EnumName(item.Subtype)) + "_BASE", 1}});
      return true;
    case ItemTypes::Weapon:
      // Bows and crossbows take the large share in wood, other weapons in mineral. A tier 2 bow
      // needs 18 wood, 9 mineral and 9 leather of tier 2, plus 4 wood, 2 mineral and 2 leather of
      // tier 1.
      if (item.Subtype == ItemSubtypes::Bow || item.Subtype == ItemSubtypes::Crossbow) {
        recipe.Add(t, {{Wood, m}, {Mineral, h}, {Leather, h}});
        if (withLowerTier) recipe.Add(t - 1, {{Wood, l}, {Mineral, t}, {Leather, t}});
      } else {
        recipe.Add(t, {{Wood, h}, {Mineral, m}, {Leather, h}});
        if (withLowerTier) recipe.Add(t - 1, {{Wood, t}, {Mineral, l}, {Leather, t}});
      }
      return true;
    case ItemTypes::Tool:
      // Tools are made from the tier below only; a tier-1 tool costs nothing.
      if (!withLowerTier) return true;
      // The amounts come from the tool's own tier although the goods are one tier lower: a tier 3
      // Mineral tool takes 19 T2_WOOD, 10 T2_MINERAL and 10 T2_LEATHER.
      if (item.Subtype == ItemSubtypes::Mineral) recipe.Add(t - 1, {{Wood, m}, {Mineral, h}, {Leather, h}});
      if (item.Subtype == ItemSubtypes::Wood || item.Subtype == ItemSubtypes::Leather)
        recipe.Add(t - 1, {{Wood, h}, {Mineral, m}, {Leather, h}});
      return true;
    default:
      return false;
  }
}

std::optional<SpecializationTypes> ElementSpecialization(Elements element) {
  return ConvertByName<SpecializationTypes>(element);
}

// The first check of the craft button that fails, as the message to show; none when the craft may go ahead.
std::optional<std::string> Refusal(GameSession& session, const Item& item, Elements element, int32_t elementLevel,
                                   bool canCraft) {
  if (session.Record().ActionPoints < CraftManager::GetActionPointCost(item)) return Translation("NoActionPoint");
  // When canCraft is false the recipe is not even built; the player sees the same message as for
  // missing resources.
  if (!canCraft ||
      !CraftManager::HasResources(session, CraftManager::GetResourcesForCraft(session, item, element, elementLevel)))
    return Translation("NoResource");
  // An enchantment needs its element's specialization at the item's tier or above, apart from the
  // item's own specialization, which is tested further down.
  if (const std::optional<SpecializationTypes> enchanting = ElementSpecialization(element);
      enchanting && PlayerData::GetSpecializationTier(session, *enchanting) < item.Tier)
    return Translation("NoEnchantLevel") + " " + Translation(EnumName(element));
  if (!item.IsCraftable) return Translation("ItemNotCraftable");
  const SpecializationTypes specialization = Utils::GetSpecializationTypesEnum(item);
  if (PlayerData::GetSpecializationTier(session, specialization) < item.Tier)
    return Translation("NoRecipeFound") + Translation(EnumName(specialization)) + " T" + std::to_string(item.Tier);
  if (Chest::IsChestFull(session, item)) return Translation("FullChest");
  return std::nullopt;
}

// The name of the experience track a craft of item feeds: "Mineral" for a resource, "LightArmor" or
// "OneHandWeapon" for anything else.
std::string CraftLabel(const Item& item) {
  std::string label(EnumName(item.Subtype));
  if (item.Type != ItemTypes::Resource) label += EnumName(item.Type);
  return label;
}

void RedrawCraftScreen(GameSession& session, const Item& item, Elements element, int32_t elementLevel) {
  // The session may have no craft screen, and the craft must work without one.
  if (CraftScreen* screen = session.Craft) {
    screen->ShowCraftInfoPanel(item, element, elementLevel);
    screen->RefreshCraftPanel();
  }
}

}  // namespace

Recipe CraftManager::GetResourcesForCraft(GameSession& session, const Item& item, Elements element,
                                          int32_t elementLevel) {
  RecipeBuilder recipe(session.Catalogue());
  if (!AddBaseRecipe(item, recipe))
    engine::ErrorLog::Write("GetResourcesForCraft() no recipe found for item " + item.Name);
  // The enchantment adds tier times level of the elemental good of the item's tier: a tier 3 item
  // with Fire at level 2 needs 6 T3_FIRE.
  if (elementLevel >= 1 && element != Elements::None)
    recipe.Add(item.Tier, {{EnumName(element), item.Tier * elementLevel}});
  return recipe.Take();
}

bool CraftManager::HasResources(GameSession& session, const Recipe& recipe) {
  if (!recipe.IsComplete()) return false;
  // Each entry is compared with the chest on its own. That is enough because a recipe names each
  // good once; two entries for one good would both count the same stock.
  for (const RecipeEntry& entry : recipe.Entries)
    if (!Chest::HasItem(session, entry.Resource, entry.Count)) return false;
  return true;
}

int32_t CraftManager::GetActionPointCost(const Item& item) {
  // A tier 1 tool has an empty recipe, so these points are its whole price.
  return item.Type == ItemTypes::Tool && item.Tier == 1 ? TierOneToolCost : CraftCost;
}

void CraftManager::OnClickCraft(GameSession& session, const Item& item, Elements element, int32_t elementLevel,
                                bool canCraft) {
  if (std::optional<std::string> refusal = Refusal(session, item, element, elementLevel, canCraft)) {
    SoundCues::Play(SoundCues::Refuse);
    session.Services().ShowInfoPanel(InfoPanelRequest::Message(*refusal));
    if (CraftScreen* screen = session.Craft) screen->ShowCraftInfoPanel(item, element, elementLevel);
  } else {
    DoCraft(session, item, element, elementLevel);
  }
  if (CraftScreen* screen = session.Craft) screen->EmptyInfoText();
}

// Checks the resources only. Action points, specialization tiers, IsCraftable and room in the
// chest are tested by Refusal, so a caller other than OnClickCraft must see to them first.
void CraftManager::DoCraft(GameSession& session, const Item& item, Elements element, int32_t elementLevel) {
  const Recipe recipe = GetResourcesForCraft(session, item, element, elementLevel);
  // Tested before anything is removed, so a craft that cannot be paid in full takes nothing and
  // costs no action points.
  if (!HasResources(session, recipe)) {
    SoundCues::Play(SoundCues::Refuse);
    session.Services().ShowInfoPanel(InfoPanelRequest::Message(Translation("NoResource")));
    RedrawCraftScreen(session, item, element, elementLevel);
    return;
  }
  std::string message = Translation("CraftSuccess") + "\n\n";
  for (const RecipeEntry& entry : recipe.Entries)
    Chest::DoRemoveItem(session, Chest::GetItemData(session, entry.Resource), entry.Count);

  // Drawn once and used for both the message and the new entry, so the quality shown is the power
  // the item gets. A power of 240 at tier 3 reads 240/300.
  const int32_t power = ItemDataPower::DrawMadePower(session, item);
  if (ItemDatabase::IsArmorOrWeapon(item)) {
    message = Translation("CraftQuality") + std::to_string(power) + "/" + std::to_string(item.Tier * 100) + "\n\n";
  }
  const bool enchanted = elementLevel >= 1;
  SoundCues::Play(enchanted ? SoundCues::Enchant(element) : SoundCues::Craft);
  // One craft adds NbCrafts units. Below level 1 the element is left out, so the entry is stored
  // without an enchantment.
  Chest::DoAddItem(session, item, item.NbCrafts, power, enchanted ? std::optional<Elements>(element) : std::nullopt,
                   enchanted ? elementLevel : 0);

  // Tools earn no craft experience, so their message has no such line.
  if (item.Type != ItemTypes::Tool) {
    const int32_t xp = GlobalDatas::GetXpPerCraft(session, item);
    message += Translation("Specialization") + " " + Translation(CraftLabel(item)) + " +" + std::to_string(xp) + " XP";
    if (PlayerData::AddSpecializationXp(session, Utils::GetSpecializationTypesEnum(item), xp, false))
      message += "\n" + Translation("CraftLevelUp");
  }
  if (const std::optional<SpecializationTypes> enchanting = ElementSpecialization(element)) {
    const int32_t xp = GlobalDatas::GetXpPerEnchant(elementLevel);
    const bool tierUp = PlayerData::AddSpecializationXp(session, *enchanting, xp, false);
    message += "\n\n" + Translation("Specialization") + " " + Translation(EnumName(element)) + " +" +
               std::to_string(xp) + " XP";
    if (tierUp) message += "\n" + Translation("CraftLevelUp");
    session.Achievements().CheckEnchantAchievement(element);
  }
  session.Achievements().CheckCraftAchievement(item);

  // Shown once all the experience is credited, so a single panel carries the result and any
  // level-ups.
  session.Services().ShowInfoPanel(InfoPanelRequest::Message(message));
  RedrawCraftScreen(session, item, element, elementLevel);
  if (item.Type == ItemTypes::Resource) session.Services().ValidQuestStep(QuestStep::CraftResource);
  if (item.Type == ItemTypes::Weapon) session.Services().ValidQuestStep(QuestStep::CraftWeapon);
  // The points are charged here, on the successful path only, by the same cost that Refusal
  // compared with the player's points.
  PlayerData::UpdateActionsPoints(session, false, GetActionPointCost(item));
}

}  // namespace game
