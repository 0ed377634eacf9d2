/*
 * Ties the two component types of the player screen, and the handles they expose, to the names
 * used in scene files. Each string is the scene's side of the tie and each member pointer the
 * code's side, so renaming a member must leave its string unchanged.
 */
#include "game/ui/player/player_components.h"

#include "game/ui/player/player_panel_datas.h"
#include "game/ui/player/experience_bar.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  using P = PlayerPanelDatas;
  registry.Register<P>("PlayerPanelDatas")
      .Field("SpecializationContent", &P::SpecializationContent)
      .Field("TitleText", &P::TitleText)
      .Field("HelmetSlot", &P::HelmetSlot)
      .Field("ArmorSlot", &P::ArmorSlot)
      .Field("BootsSlot", &P::BootsSlot)
      .Field("ShouldersSlot", &P::ShouldersSlot)
      .Field("GlovesSlot", &P::GlovesSlot)
      .Field("WeaponSlot", &P::WeaponSlot)
      .Field("ToolSlot", &P::ToolSlot);
  using S = SpecializationDatas;
  // ShowSpecializations looks for this component on each child of SpecializationContent and fills
  // in the objects bound here.
  registry.Register<S>("SpecializationDatas")
      .Field("Bar", &S::Bar)
      .Field("Text", &S::Text)
      .Field("LeftText", &S::LeftText)
      .Field("RightText", &S::RightText)
      .Field("MiddleText", &S::MiddleText)
      .Field("BarSprite", &S::BarSprite)
      .Field("Background", &S::Background);
}

}  // namespace game
