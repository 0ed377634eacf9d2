// The keyboard on the world's panels: Escape closes the panel on top, then the one under it, and with no panel
// open it opens the menu as the menu bar's button does; Enter presses the info panel's action button while it
// shows one.
#include <gtest/gtest.h>

#include "engine/runner/app.h"
#include "game/core/info_panel_request.h"
#include "game/progression/chest.h"
#include "game/ui/panel_manager.h"
#include "tests/game/support/test_items.h"
#include "tests/game/ui/panels_fixture.h"

namespace game::testing {
namespace {

class KeyboardPanelsTest : public PanelsTest {
 protected:
  void Press(engine::Key key) {
    engine::App::Current()->Touches().KeyDown(key);
    Frames(2);
  }
};

TEST_F(KeyboardPanelsTest, EscapeClosesThePanelOnTopThenTheOneUnderIt) {
  AddChestPlaces(5);
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  PanelManager::ShowInfoPanel(Session(), InfoPanelRequest::Message("A message"));
  Frames(1);
  ASSERT_TRUE(CanvasOpen("ChestCanvas"));
  ASSERT_TRUE(CanvasOpen("InfoPanelCanvas"));
  Press(engine::Key::Escape);
  EXPECT_FALSE(CanvasOpen("InfoPanelCanvas"));
  EXPECT_TRUE(CanvasOpen("ChestCanvas"));
  Press(engine::Key::Escape);
  EXPECT_FALSE(CanvasOpen("ChestCanvas"));
  Press(engine::Key::Escape);  // nothing left to close: nothing happens
}

TEST_F(KeyboardPanelsTest, EscapeWithNoPanelOpenOpensTheMenuAndWithOneOpenClosesItOnly) {
  AddChestPlaces(5);
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  Frames(1);
  Press(engine::Key::Escape);
  EXPECT_FALSE(CanvasOpen("ChestCanvas"));
  Object("UICanvas/BookPanel").SetActive(true);  // the quest book
  Press(engine::Key::Escape);
  EXPECT_FALSE(Shown("UICanvas/BookPanel"));
  PanelManager::SetCanvasEnabled(&Object("ConnectionCanvas"), true);  // a notice with nothing to close
  Press(engine::Key::Escape);
  EXPECT_TRUE(CanvasOpen("ConnectionCanvas"));
  EXPECT_EQ(Game().ActiveSceneName(), "World") << "each Escape closed a panel, or nothing under a notice";

  PanelManager::SetCanvasEnabled(&Object("ConnectionCanvas"), false);
  Press(engine::Key::Escape);
  EXPECT_EQ(Game().ActiveSceneName(), "Option");
  EXPECT_TRUE(Shown("UICanvas/MenuBar/OptionButton/Border")) << "the menu bar marks the menu, as after a tap";
}

TEST_F(KeyboardPanelsTest, EnterPressesTheInfoPanelsActionButton) {
  AddChestPlaces(5);
  player().SpecializationsTier.Set(SpecializationTypes::LightHelmet, 2);
  Chest::AddItem(Session(), LightHelmet(2), 1, 180, std::nullopt, 0);
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  Frames(1);
  Tap(Place(0));
  ASSERT_TRUE(Shown("InfoPanelCanvas/InfoPanel/ActionButton"));
  Press(engine::Key::Enter);
  EXPECT_TRUE(player().ChestItems.front().IsEquipped) << "the equip button was pressed";
}

}  // namespace
}  // namespace game::testing
