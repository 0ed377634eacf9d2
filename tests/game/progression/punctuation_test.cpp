// Texts the rules put together, in both languages with the game's own tables: no space before "!" or ":" in
// English, a narrow no-break space there in French, "+31 XP", and crowns counted in lower case.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/file_localization_table.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "tests/game/progression/progression_test.h"
#include "tests/game/support/test_items.h"

namespace game::testing {
namespace {

class PunctuationTest : public ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    auto table = engine::FileLocalizationTable::Load(std::string(TIERLANDS_ASSETS_DIR) + "/Localization");
    ASSERT_TRUE(table) << table.Error().ToString();
    Files = std::make_unique<engine::FileLocalizationTable>(std::move(table.Value()));
    engine::LocalizationTable::Install(Files.get());
  }
  void TearDown() override {
    engine::LocalizationTable::Install(&Translations);
    ProgressionTest::TearDown();
  }
  std::unique_ptr<engine::FileLocalizationTable> Files;
};

TEST_F(PunctuationTest, TextsTheRulesBuildFollowTheLanguage) {
  const std::string n = "\u202F";  // the narrow no-break space French sets before "!", "?", ":" and ";"
  struct Case {
    const char* Language;
    std::string Exclaimed;   // "Victory" with its "!"
    std::string OneCrown;
    std::string TwoCrowns;
    std::string Sale;        // the message of a sale
    std::string Question;    // the question before a tool's sale
    std::string Experience;  // the floating text of experience gained
  };
  const Case cases[] = {
      {"English", "Victory!", "1 crown", "2 crowns", "Sold: Wood!\n\n(+2 crowns)", "Axe\nSell it for 27 crowns?",
       "Specialization Wood +31 XP"},
      {"French", "Victoire" + n + "!", "1 couronne", "2 couronnes", "Vendu" + n + ": Bois" + n + "!\n\n(+2 couronnes)",
       "Hache\nVendre pour 27 couronnes" + n + "?", "Spécialisation Bois +31 XP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Language);
    ASSERT_TRUE(Files->SetCurrentLanguage(c.Language));
    EXPECT_EQ(Translation("Victory") + Mark("!"), c.Exclaimed);
    EXPECT_EQ(CrownsText(1), c.OneCrown);
    EXPECT_EQ(CrownsText(2), c.TwoCrowns);

    player().ChestItems.clear();
    player().TutorialStep = 13;
    ItemData& tool = *Chest::AddItem(Session(), WoodTool(2), 1, 0, std::nullopt, 0).front();
    tool.Durability = 7;
    EXPECT_EQ(Chest::SaleQuestion(tool), c.Question) << "seven uses left and tier 2: 27 crowns";
    ItemData& wood = *Chest::AddItem(Session(), WoodBase(2), 1, 0, std::nullopt, 0).front();
    EXPECT_EQ(Chest::SaleQuestion(wood), std::nullopt) << "a resource sells without a question";
    Services = {};
    Chest::SellItem(Session(), &wood);
    ASSERT_EQ(Services.Messages().size(), 1u);
    EXPECT_EQ(Services.Messages()[0], c.Sale);

    Services = {};
    player().SpecializationsTier.Set(SpecializationTypes::Wood, 1);
    player().SpecializationsXp.Set(SpecializationTypes::Wood, 0);
    PlayerData::AddSpecializationXp(Session(), SpecializationTypes::Wood, 31, true);
    ASSERT_FALSE(Services.FloatingTexts.empty());
    EXPECT_EQ(Services.FloatingTexts.back(), c.Experience);
  }
}

}  // namespace
}  // namespace game::testing
