/*
 * Pins the JSON form of the item catalogue, an array of item objects. Exact strings fix what the
 * writer emits, hand-written documents fix what the reader tolerates, and a round trip ties the
 * two together. Tests that need a successful read go through Read, which reports the error and
 * carries on with an empty list.
 */
#include "game/records/catalogue_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

std::vector<Item> Read(const std::string& json) {
  base::Result<std::vector<Item>> read = ReadCatalogueDocument(json);
  // This check does not stop the test, so the return below must avoid Value() on a failed result.
  EXPECT_TRUE(read.Ok()) << read.Error().ToString();
  return read.Ok() ? read.Value() : std::vector<Item>{};
}

TEST(CatalogueDocument, WritesEveryMemberInDeclaredOrder) {
  Item tool;
  tool.Id = 7;
  tool.MaxDurability = 40;
  tool.Name = "T3_MINERAL_TOOL";
  tool.Image = "MINERAL_TOOL";
  tool.Tier = 3;
  tool.NbCrafts = 1;
  tool.IsCraftable = true;
  tool.Type = ItemTypes::Tool;
  tool.Subtype = ItemSubtypes::Mineral;
  // The default item in second place shows the difference between an unset Image, written as null,
  // and an empty Name, written as "". Kinds are written as numbers, so Tool becomes 10.
  EXPECT_EQ(WriteCatalogueDocument({tool, Item()}),
            R"([{"Id":7,"MaxDurability":40,"Name":"T3_MINERAL_TOOL","Image":"MINERAL_TOOL","Tier":3,"NbCrafts":1,)"
            R"("SeedChance":0,"IsCraftable":true,"IsEnchantable":false,"GrowSpeed":0,"Type":10,"Subtype":0,)"
            R"("Stackable":false},{"Id":0,"MaxDurability":0,"Name":"","Image":null,"Tier":0,"NbCrafts":0,)"
            R"("SeedChance":0,"IsCraftable":false,"IsEnchantable":false,"GrowSpeed":0,"Type":0,"Subtype":0,)"
            R"("Stackable":false}])");
  EXPECT_EQ(WriteCatalogueDocument({}), "[]");
}

TEST(CatalogueDocument, ReadsEntriesInArrayOrderWithTheMemberRules) {
  const std::vector<Item> items = Read(
      R"([{"Id":3,"Name":"T1_WOOD_TOOL","Image":null,"Type":"Tool","Subtype":"Wood","MaxDurability":12},)"
      R"({"id":9,"NAME":"T1_FIRE_SEED","type":2,"subtype":5,"SeedChance":35,"GrowSpeed":null,"Stackable":true,)"
      R"("Colour":"red"},)"
      R"({}])");
  // Stops the test before the indexing below could run past the end of a short list.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Id, 3);
  EXPECT_EQ(items[0].Name, "T1_WOOD_TOOL");
  EXPECT_FALSE(items[0].Image.has_value());
  EXPECT_EQ(items[0].Type, ItemTypes::Tool);
  EXPECT_EQ(items[0].Subtype, ItemSubtypes::Wood);
  EXPECT_EQ(items[0].MaxDurability, 12);
  EXPECT_EQ(items[1].Id, 9);
  EXPECT_EQ(items[1].Name, "T1_FIRE_SEED");
  EXPECT_EQ(items[1].Type, ItemTypes::Seed);
  EXPECT_EQ(items[1].Subtype, ItemSubtypes::Fire);
  // A null for a plain number leaves the default of 0 instead of being refused.
  EXPECT_EQ(items[1].GrowSpeed, 0);
  EXPECT_TRUE(items[1].Stackable);
  EXPECT_EQ(items[2], Item());
}

TEST(CatalogueDocument, KindByNameAndByNumberAreTheSame) {
  // A number inside quotes counts as the number, and a member name matches in any letter case.
  const std::vector<Item> items = Read(R"([{"Type":"Tool"},{"Type":10},{"Type":"tool"},{"Type":"10"}])");
  ASSERT_EQ(items.size(), 4u);
  for (const Item& item : items) EXPECT_EQ(item.Type, ItemTypes::Tool);
}

TEST(CatalogueDocument, RoundTripKeepsTheBytes) {
  std::vector<Item> items(3);
  items[0].Id = 1;
  items[0].Name = "T6_HEAVY_SHOULDERS";
  items[0].Type = ItemTypes::Shoulders;
  items[0].Subtype = ItemSubtypes::Heavy;
  items[0].IsEnchantable = true;
  items[1].Id = 2;
  items[1].Name = "T2_ICE_COMPANION";
  items[1].Image = "ÉLAN ❄";
  items[1].Type = ItemTypes::Companion;
  items[1].Subtype = ItemSubtypes::Ice;
  items[2].Id = -5;
  items[2].GrowSpeed = 21600;
  const std::string first = WriteCatalogueDocument(items);
  const std::vector<Item> read = Read(first);
  // Equal bytes alone would not reveal a member the writer drops, since both documents would lack
  // it; comparing the records does.
  EXPECT_EQ(read, items);
  EXPECT_EQ(WriteCatalogueDocument(read), first);
}

}  // namespace
}  // namespace game
