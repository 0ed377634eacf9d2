/*
 * Ties the names used in scene files to the members of the two dungeon components: a Field name to
 * an object handle, a Handler name to a button's method. The strings are the contract with the
 * scene files, so renaming a C++ member alone is harmless to them, while changing a string cuts
 * off the scenes that use it.
 */
#include "game/ui/dungeons/dungeon_components.h"

#include "game/ui/dungeons/dungeon_loader.h"
#include "game/ui/dungeons/dungeon_screen.h"

namespace game {

void RegisterDungeonComponents(engine::ComponentRegistry& registry) {
  using D = DungeonScreen;
  // EnnemiesContent and OnClicNextDungeon follow the spelling of the members; respelling the
  // strings would require the same change in scene files that use them.
  registry.Register<D>("DungeonScreen")
      .Field("ResultPanel", &D::ResultPanel)
      .Field("ExplorationButton", &D::ExplorationButton)
      .Field("FinishButton", &D::FinishButton)
      .Field("OkButton", &D::OkButton)
      .Field("BackText", &D::BackText)
      .Field("PrevButton", &D::PrevButton)
      .Field("NextButton", &D::NextButton)
      .Field("ForbiddingContent", &D::ForbiddingContent)
      .Field("EnnemiesContent", &D::EnnemiesContent)
      .Field("SubtitleText", &D::SubtitleText)
      .Field("LevelText", &D::LevelText)
      .Field("TitleText", &D::TitleText)
      .Field("ChanceOfSuccessButton", &D::ChanceOfSuccessButton)
      .Field("ElementIcon", &D::ElementIcon)
      .Handler("OnClickExploreDungeon", &D::OnClickExploreDungeon)
      .Handler("OnClickFinishDungeon", &D::OnClickFinishDungeon)
      .Handler("OnClickPrevDungeon", &D::OnClickPrevDungeon)
      .Handler("OnClicNextDungeon", &D::OnClicNextDungeon)
      .Handler("OnClickIndexDungeon", &D::OnClickIndexDungeon)
      .Handler("OnClickReloadLevel", &D::OnClickReloadLevel);
  registry.Register<DungeonLoader>("DungeonLoader")
      .Field("TimeText", &DungeonLoader::TimeText)
      .Handler("OnClickOpenDungeon", &DungeonLoader::OnClickOpenDungeon);
}

}  // namespace game
