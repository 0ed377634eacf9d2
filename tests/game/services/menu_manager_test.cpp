// The menu: the version, the first language, and leaving the world for it without losing the last play.
#include <gtest/gtest.h>

#include "engine/platform/localization_table.h"
#include "engine/platform/settings.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "tests/engine/platform/scoped_environment.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

class MenuTest : public ServicesTest {
 protected:
  // LC_ALL outranks the other two variables. Those are unset as well, so that the locale of the
  // machine running the tests cannot play a part.
  void SystemLocale(const char* locale) {
    Locale.Set("LC_ALL", locale);
    Locale.Set("LC_MESSAGES", std::nullopt);
    Locale.Set("LANG", std::nullopt);
  }
  engine::testing::ScopedEnvironment Locale;
};

TEST_F(MenuTest, AFirstStartOnAFrenchSystemIsFrenchEverywhere) {
  // The locale has to be in place before the menu opens, since the first language is expected to
  // be stored by the time it shows.
  SystemLocale("fr_FR.UTF-8");
  OpenMenu();
  EXPECT_EQ(engine::Settings::Current().GetString("lang"), "French");
  EXPECT_EQ(TextAt("MenuCanvas/Tagline"), "Récoltez, fabriquez, explorez") << "the menu's own labels";
  EXPECT_EQ(TextAt("MenuCanvas/VersionText"), "Version 1.0");
  EnterWorld();
  EXPECT_EQ(TextAt("UICanvas/MenuBar/WorldButton/Label"), "Monde");
}

TEST_F(MenuTest, AStoredLanguageIsNeverOverwritten) {
  // The stored language and the system's must differ here, or the test could not tell which of
  // them was used.
  engine::Settings::Current().SetString("lang", "English");
  SystemLocale("fr_FR.UTF-8");
  OpenMenu();
  EXPECT_EQ(engine::Settings::Current().GetString("lang"), "English");
  EXPECT_EQ(TextAt("MenuCanvas/Tagline"), "Gather, craft, explore");
}

TEST_F(MenuTest, LeavingTheWorldPostsTheRecordAndWaitsForIt) {
  EnterWorld();
  ASSERT_TRUE(Handles().Globals->HasStarted());
  // There is no MarkChanged and no FinishSaves after this write: leaving the world has to send the
  // record by itself.
  Session().Record().Crowns = 1234;  // played since the last save
  OpenMenu();
  ASSERT_TRUE(ServerRecord());
  EXPECT_EQ(ServerRecord()->Crowns, 1234) << "on the server before the menu shows";
  EXPECT_FALSE(Exists("UICanvas")) << "the world's kept objects go";
  EXPECT_FALSE(Handles().Globals);
}

}  // namespace
}  // namespace game::testing
