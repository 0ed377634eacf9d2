// The catalogue the server serves: every name a rule builds is there, every recipe can be paid, and each family
// of items has the kind, flags and values the rules expect of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/item_database.h"
#include "game/core/numbers.h"
#include "game/core/utils.h"
#include "game/records/catalogue_document.h"
#include "game/records/enum_names.h"

namespace game {
namespace {

// The tier loops run from 1 to this value, and an entry outside that range fails the test of ids
// and names.
constexpr int32_t HighestTier = 6;

// A file that can't be opened gives an empty string and no error, so the suite's set-up checks for
// emptiness itself. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// T(3, "WOOD_BASE") gives "T3_WOOD_BASE". An empty rest gives the bare prefix "T3_", which the
// family test uses to split a name into tier and family.
std::string T(int32_t tier, std::string_view rest) { return "T" + std::to_string(tier) + "_" + std::string(rest); }

std::string Capitals(std::string_view name) {
  std::string upper(name);
  // The lambda takes an unsigned char because std::toupper is undefined for negative values, which
  // a plain char may hold.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

// The elements that goods, seeds and tokens exist for: every Elements member but None.
std::vector<std::string> ElementNames() {
  std::vector<std::string> names;
  for (Elements element : EnumMembers<Elements>()) {
    if (element != Elements::None) names.emplace_back(EnumName(element));
  }
  return names;
}

// A row fills in only what its part of the name decides: armour pieces give the type, armour
// weights the subtype, weapons both. A field left as {} is a placeholder and must not be compared
// with an item.
struct NamedKind {
  const char* Name;  // as written in item names
  ItemTypes Type;
  ItemSubtypes Subtype;
};
constexpr NamedKind ArmourPieces[] = {{"ARMOR", ItemTypes::Armor, {}},   {"BOOTS", ItemTypes::Boots, {}},
                                      {"GLOVES", ItemTypes::Gloves, {}}, {"HELMET", ItemTypes::Helmet, {}},
                                      {"SHOULDERS", ItemTypes::Shoulders, {}}};
constexpr NamedKind ArmourWeights[] = {{"LIGHT", {}, ItemSubtypes::Light},
                                       {"MEDIUM", {}, ItemSubtypes::Medium},
                                       {"HEAVY", {}, ItemSubtypes::Heavy}};
constexpr NamedKind Weapons[] = {{"ONEHAND_WEAPON", ItemTypes::Weapon, ItemSubtypes::OneHand},
                                 {"TWOHANDS_WEAPON", ItemTypes::Weapon, ItemSubtypes::TwoHands},
                                 {"BOW_WEAPON", ItemTypes::Weapon, ItemSubtypes::Bow},
                                 {"CROSSBOW_WEAPON", ItemTypes::Weapon, ItemSubtypes::Crossbow}};

bool IsArmourPiece(ItemTypes type) {
  // Compares the type alone, since the pieces in the table carry no subtype of their own.
  return std::any_of(std::begin(ArmourPieces), std::end(ArmourPieces),
                     [&](const NamedKind& piece) { return piece.Type == type; });
}

std::vector<std::string> ResourceKindNames() {
  std::vector<std::string> names;
  for (ResourceTypes kind : EnumMembers<ResourceTypes>()) names.emplace_back(EnumName(kind));
  return names;
}

class CatalogueContent : public ::testing::Test {
 protected:
  // Loads the catalogue once for the whole suite. Every test shares the result, so a test must not
  // change it, or the outcome would depend on the order in which tests run.
  static void SetUpTestSuite() {
    const std::string document = ReadFile(std::string(TIERLANDS_DATA_DIR) + "/catalogue.json");
    // Checked before parsing, so that a missing file is reported as such and not as a malformed
    // document.
    ASSERT_FALSE(document.empty()) << "data/catalogue.json is missing or empty";
    const base::Result<> loaded = ItemDatabase::LoadItemDatabaseFromDocument(Loaded, document);
    ASSERT_TRUE(loaded) << loaded.Error().ToString();
  }
  static void TearDownTestSuite() { Loaded.Database.clear(); }

  static const std::vector<Item>& Catalogue() { return Loaded.Database; }

  // Looks a built name up the way the rules do, mixed case included.
  static std::optional<Item> Find(const std::string& name) { return ItemDatabase::GetItemByName(Loaded, name); }

  // Being inline, the member is defined here and needs no separate definition outside the class.
  static inline ItemCatalogue Loaded;
};

// Reads the file a second time, straight through the document reader, and compares whole lists:
// loading into the database must not drop, reorder or alter an entry.
TEST_F(CatalogueContent, ReadsWithTheCatalogueReader) {
  const auto read = ReadCatalogueDocument(ReadFile(std::string(TIERLANDS_DATA_DIR) + "/catalogue.json"));
  ASSERT_TRUE(read) << read.Error().ToString();
  EXPECT_EQ(read.Value(), Catalogue());
}

TEST_F(CatalogueContent, EveryNameTheRulesBuildExists) {
  // Names as the rules build them: from enumeration member names in mixed case, looked up in capitals.
  std::vector<std::string> names;
  for (int32_t tier = 1; tier <= HighestTier; ++tier) {
    for (const std::string& kind : ResourceKindNames()) {
      names.push_back(T(tier, kind + "_BASE"));  // harvest, lower-tier drops, companion gains, recipes
      names.push_back(T(tier, kind));            // recipes
      names.push_back(T(tier, kind + "_TOOL"));  // tutorial rewards
    }
    for (const std::string& element : ElementNames()) {
      names.push_back(T(tier, element));                 // enchantment recipes, dungeon loot, farm crops
      names.push_back(T(tier, element + "_SEED"));       // farm plots, dungeon loot
      names.push_back(T(tier, element + "_COMPANION"));  // companions, dungeon loot
    }
  }
  for (const std::string& name : names) {
    const std::optional<Item> item = Find(name);
    // A non-fatal check, so one run reports all the missing names and not just the first; the item
    // is therefore tested again before it is used.
    EXPECT_TRUE(item) << name << " is missing";
    if (item) {
      // The lookup must lead to the entry in capitals: asking for "T1_Wood_BASE" has to find
      // "T1_WOOD_BASE".
      EXPECT_EQ(item->Name, Capitals(name));
    }
  }
}

// What each family must be for the rules to treat it right: its kind, whether it stacks in the chest, is on
// the craft screen, takes an enchantment, and the picture shared by all its tiers.
TEST_F(CatalogueContent, EachFamilyHasTheKindAndFlagsTheRulesExpect) {
  struct Family {
    std::string NameAfterTier;  // "WOOD_BASE" for "T3_WOOD_BASE"
    ItemTypes Type;
    ItemSubtypes Subtype;
    bool Stackable, Craftable, Enchantable;
  };
  // Resource and element families are derived from the enumerations, so a new member there makes
  // this test demand its items at every tier without an edit here. Armour and weapons come from
  // the tables above and must be extended by hand.
  std::vector<Family> families;
  for (const std::string& kind : ResourceKindNames()) {
    const ItemSubtypes subtype = Utils::GetItemSubTypesEnum(kind);
    families.push_back({Capitals(kind) + "_BASE", ItemTypes::Resource, subtype, true, false, false});
    families.push_back({Capitals(kind), ItemTypes::Resource, subtype, true, true, false});
    families.push_back({Capitals(kind) + "_TOOL", ItemTypes::Tool, subtype, false, true, true});
  }
  for (const std::string& element : ElementNames()) {
    const ItemSubtypes subtype = Utils::GetItemSubTypesEnum(element);
    // A good comes from the farm and the dungeons; no base of it exists to refine it from.
    families.push_back({Capitals(element), ItemTypes::Resource, subtype, true, false, false});
    families.push_back({Capitals(element) + "_SEED", ItemTypes::Seed, subtype, true, false, false});
    families.push_back({Capitals(element) + "_COMPANION", ItemTypes::Companion, subtype, true, false, false});
  }
  for (const NamedKind& piece : ArmourPieces) {
    // Each weight is crossed with each piece, the type coming from one and the subtype from the
    // other: LIGHT and BOOTS give "LIGHT_BOOTS". Five pieces in three weights make 15 families.
    for (const NamedKind& weight : ArmourWeights) {
      families.push_back({std::string(weight.Name) + "_" + piece.Name, piece.Type, weight.Subtype, false, true, true});
    }
  }
  for (const NamedKind& weapon : Weapons) {
    families.push_back({weapon.Name, weapon.Type, weapon.Subtype, false, true, true});
  }
  // Kept for the reverse check at the end, which goes from the catalogue's entries back to the
  // families.
  std::set<std::string> familyNames;
  for (const Family& family : families) familyNames.insert(family.NameAfterTier);

  for (const Family& family : families) {
    for (int32_t tier = 1; tier <= HighestTier; ++tier) {
      const std::string name = T(tier, family.NameAfterTier);
      const std::optional<Item> item = Find(name);
      // Comes before the trace is set up, so it prints the name itself, and it ends the test
      // before an empty optional is read.
      ASSERT_TRUE(item) << name;
      SCOPED_TRACE(name);
      EXPECT_EQ(item->Tier, tier);
      EXPECT_EQ(item->Type, family.Type);
      EXPECT_EQ(item->Subtype, family.Subtype);
      EXPECT_EQ(item->Stackable, family.Stackable);
      EXPECT_EQ(item->IsCraftable, family.Craftable);
      EXPECT_EQ(item->IsEnchantable, family.Enchantable);
      // The picture's name carries no tier: "T1_WOOD" and "T6_WOOD" both show "WOOD".
      EXPECT_EQ(item->Image, family.NameAfterTier) << "one picture serves every tier of a kind";
      if (item->IsCraftable) {
        EXPECT_GE(item->NbCrafts, 1) << "a craft must produce something";
      }
    }
  }
  // Nothing else: every entry belongs to one family.
  for (const Item& item : Catalogue()) {
    // rfind with position 0 can match only at the start, so it tests for the prefix.
    // "T3_WOOD_BASE" with tier 3 starts with "T3_", and the remaining "WOOD_BASE" is looked up
    // among the families. The order of the two conditions matters: substr throws when the name is
    // shorter than the prefix, and the first condition rules that out.
    const bool known = item.Name.rfind(T(item.Tier, ""), 0) == 0 &&
                       familyNames.count(item.Name.substr(T(item.Tier, "").size())) == 1;
    EXPECT_TRUE(known) << item.Name << " belongs to no family";
  }
}

TEST_F(CatalogueContent, IdsAndNamesAreUniqueAndNamesAreCapitals) {
  std::set<int32_t> ids;
  std::set<std::string> names;
  for (const Item& item : Catalogue()) {
    // insert reports false in `second` when the value was already in the set, which is how a
    // duplicate shows.
    EXPECT_TRUE(ids.insert(item.Id).second) << "Id " << item.Id << " is used twice";
    EXPECT_TRUE(names.insert(item.Name).second) << item.Name << " is used twice";
    EXPECT_EQ(item.Name, Capitals(item.Name)) << "an entry with small letters is never found";
    EXPECT_GE(item.Tier, 1) << item.Name;
    EXPECT_LE(item.Tier, HighestTier) << item.Name;
  }
}

TEST_F(CatalogueContent, EveryImageIsAPictureTheArtProvides) {
  // Written out by hand and not built from the enumerations, so it is a check independent of the
  // family test. A new family of items needs its picture added here.
  const std::set<std::string> pictures = {
      "MINERAL_BASE",     "WOOD_BASE",         "LEATHER_BASE",     "MINERAL",          "WOOD",
      "LEATHER",          "FIRE",              "ICE",              "LIGHTNING",        "EARTH",
      "FIRE_SEED",        "ICE_SEED",          "LIGHTNING_SEED",   "EARTH_SEED",       "MINERAL_TOOL",
      "WOOD_TOOL",        "LEATHER_TOOL",      "FIRE_COMPANION",   "ICE_COMPANION",    "LIGHTNING_COMPANION",
      "EARTH_COMPANION",  "LIGHT_ARMOR",       "MEDIUM_ARMOR",     "HEAVY_ARMOR",      "LIGHT_BOOTS",
      "MEDIUM_BOOTS",     "HEAVY_BOOTS",       "LIGHT_GLOVES",     "MEDIUM_GLOVES",    "HEAVY_GLOVES",
      "LIGHT_HELMET",     "MEDIUM_HELMET",     "HEAVY_HELMET",     "LIGHT_SHOULDERS",  "MEDIUM_SHOULDERS",
      "HEAVY_SHOULDERS",  "ONEHAND_WEAPON",    "TWOHANDS_WEAPON",  "BOW_WEAPON",       "CROSSBOW_WEAPON"};
  for (const Item& item : Catalogue()) {
    // Image is optional; an entry without one must stop the test before the next line dereferences
    // it.
    ASSERT_TRUE(item.Image) << item.Name;
    EXPECT_EQ(pictures.count(*item.Image), 1u) << item.Name << " shows " << *item.Image;
  }
}

// The recipe rule names its resources from the item's tier, type and subtype; all of them must exist. This
// follows the rule row by row, without the counts.
std::vector<std::string> RecipeResourceNames(const Item& item) {
  const int32_t t = item.Tier;
  std::vector<std::string> names;
  auto add = [&](int32_t tier, std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds) names.push_back(T(tier, kind));
  };
  // Tier 1 has no tier below it, so only its own tier is added there. LEATHER at tier 3 gives
  // "T3_LEATHER" and "T2_LEATHER", at tier 1 just "T1_LEATHER".
  auto addWithTierBelow = [&](std::initializer_list<const char*> kinds) {
    add(t, kinds);
    if (t >= 2) add(t - 1, kinds);
  };
  const bool resourceKind = ConvertByName<ResourceTypes>(item.Subtype).has_value();
  // The weights are tested before any type, so all armour pieces of one weight share a row and
  // their types need no mention. Moving the type tests up would send armour to the failure at the
  // end of the chain.
  if (item.Subtype == ItemSubtypes::Medium) {
    addWithTierBelow({"MINERAL", "LEATHER"});
  } else if (item.Subtype == ItemSubtypes::Heavy) {
    addWithTierBelow({"MINERAL"});
  } else if (item.Subtype == ItemSubtypes::Light) {
    addWithTierBelow({"LEATHER"});
  } else if (item.Type == ItemTypes::Resource) {
    // A refined resource is made from the base of its own tier: "T3_WOOD" needs "T3_WOOD_BASE".
    names.push_back(T(t, Capitals(EnumName(item.Subtype)) + "_BASE"));
  } else if (item.Type == ItemTypes::Weapon) {
    addWithTierBelow({"WOOD", "MINERAL", "LEATHER"});
  } else if (item.Type == ItemTypes::Tool && resourceKind && t >= 2) {
    // Unlike armour and weapons, a tool draws only on the tier below: "T4_WOOD_TOOL" needs
    // "T3_WOOD", "T3_MINERAL" and "T3_LEATHER". A tool of tier 1 matches no row and gets no names
    // from this chain.
    add(t - 1, {"WOOD", "MINERAL", "LEATHER"});
  } else if (item.Type != ItemTypes::Tool) {
    // ADD_FAILURE records the failure and carries on. An ASSERT would not compile here, because it
    // returns without a value and this function returns a list.
    ADD_FAILURE() << item.Name << " is craftable but no recipe rule applies to it";
  }
  // Added on top of the names from the chain: the goods of every element at the item's own tier,
  // since the enchantment is chosen by the player's recipe and any of them may be asked for.
  if (item.IsEnchantable) {
    for (const std::string& element : ElementNames()) names.push_back(T(t, element));
  }
  return names;
}

TEST_F(CatalogueContent, EveryResourceACraftableRecipeNeedsExists) {
  for (const Item& item : Catalogue()) {
    if (!item.IsCraftable) continue;
    for (const std::string& resource : RecipeResourceNames(item)) {
      // Reports the item along with the resource, as one missing resource can break several
      // recipes.
      EXPECT_TRUE(Find(resource)) << item.Name << " needs " << resource;
    }
  }
}

TEST_F(CatalogueContent, SeedsGrowIntoTheirGoodAndComeBackAboutAThirdOfTheTime) {
  for (const Item& seed : Catalogue()) {
    if (!ItemDatabase::IsSeed(seed)) continue;
    SCOPED_TRACE(seed.Name);
    const std::optional<Item> good = ItemDatabase::GetBaseItemIdFromSeed(Loaded, seed);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Type, ItemTypes::Resource);
    EXPECT_EQ(good->Subtype, seed.Subtype);
    EXPECT_EQ(good->Tier, seed.Tier);
    // Both ends are allowed; the range lies around 33, a third in percent.
    EXPECT_GE(seed.SeedChance, 20);
    EXPECT_LE(seed.SeedChance, 45);
  }
  // Grow times on the farm (half the catalogue value): minutes at tier 1, growing with the tier, hours at 6.
  for (const std::string& element : ElementNames()) {
    // Starts again for each element, and from 0, so the seed of tier 1 must also take some time to
    // grow.
    int32_t previous = 0;
    for (int32_t tier = 1; tier <= HighestTier; ++tier) {
      const std::optional<Item> seed = Find(T(tier, element + "_SEED"));
      ASSERT_TRUE(seed);
      // A catalogue value of 1200 gives 600 seconds, ten minutes, which tier 1 allows. Tier 1
      // accepts from 300 up to but not including 3600 seconds; the highest tier needs at least
      // 7200, a catalogue value of about 14400.
      const int32_t growSeconds = RoundHalfEven(seed->GrowSpeed * 0.5f);
      EXPECT_GT(growSeconds, previous) << seed->Name;
      if (tier == 1) {
        EXPECT_GE(growSeconds, 5 * 60) << seed->Name;
        EXPECT_LT(growSeconds, 3600) << seed->Name;
      }
      if (tier == HighestTier) {
        EXPECT_GE(growSeconds, 2 * 3600) << seed->Name;
      }
      previous = growSeconds;
    }
  }
}

TEST_F(CatalogueContent, ToolsWearAndLastLongerAtHigherTiersAndNothingElseWears) {
  for (const std::string& kind : ResourceKindNames()) {
    int32_t previous = 0;
    for (int32_t tier = 1; tier <= HighestTier; ++tier) {
      const std::optional<Item> tool = Find(T(tier, kind + "_TOOL"));
      ASSERT_TRUE(tool);
      // Strictly greater than the tier below, and than 0 at tier 1, so two tiers with equal
      // durability fail, as does a tool without any.
      EXPECT_GT(tool->MaxDurability, previous) << tool->Name;
      previous = tool->MaxDurability;
    }
  }
  for (const Item& item : Catalogue()) {
    if (item.Type != ItemTypes::Tool) {
      EXPECT_EQ(item.MaxDurability, 0) << item.Name << " would show as a tool";
    }
    // Growth values belong to seeds alone, so a value set on the wrong entry is caught here.
    if (item.Type != ItemTypes::Seed) {
      EXPECT_EQ(item.GrowSpeed, 0) << item.Name;
      EXPECT_EQ(item.SeedChance, 0) << item.Name;
    }
  }
}

// The rules tell items apart by their specialization and the kind tests; none may land on the fallback.
TEST_F(CatalogueContent, KindTestsAndSpecializationsFitEveryItem) {
  for (const Item& item : Catalogue()) {
    SCOPED_TRACE(item.Name);
    const SpecializationTypes specialization = Utils::GetSpecializationTypesEnum(item);
    // The fallback and the true answer for light body armour are the same value, so the result
    // alone can't tell them apart. The item decides: LightArmor is right for type Armor with
    // subtype Light, and for any other item it means that no match was found.
    if (specialization == SpecializationTypes::LightArmor) {
      EXPECT_TRUE(item.Type == ItemTypes::Armor && item.Subtype == ItemSubtypes::Light)
          << "falls back to LightArmor: no specialization is named after it";
    }
    // Worked out from the type alone, as a second opinion to hold the kind tests against.
    const bool wearable =
        item.Type == ItemTypes::Tool || item.Type == ItemTypes::Weapon || IsArmourPiece(item.Type);
    EXPECT_EQ(ItemDatabase::IsEquippable(item), wearable);
    // A tool can be equipped but counts as neither armour nor weapon.
    EXPECT_EQ(ItemDatabase::IsArmorOrWeapon(item), wearable && item.Type != ItemTypes::Tool);
    EXPECT_EQ(ItemDatabase::IsArmor(item), IsArmourPiece(item.Type));
    EXPECT_EQ(ItemDatabase::IsSeed(item), item.Type == ItemTypes::Seed);
    if (item.Type == ItemTypes::Resource) {
      // Asked of resources only. The name decides here, because a base and the good refined from
      // it share both type and subtype.
      EXPECT_EQ(ItemDatabase::IsBaseResource(item), item.Name.ends_with("_BASE"));
    }
  }
}

}  // namespace
}  // namespace game
