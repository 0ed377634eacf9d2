// Registers the component types of the dungeon screen and of the map's dungeon loader, so scene files can
// create them:
//   DungeonScreen  the screen's objects (ResultPanel, ExplorationButton, FinishButton, OkButton, BackText,
//                  PrevButton, NextButton, ForbiddingContent, EnnemiesContent, SubtitleText, LevelText, TitleText,
//                  ChanceOfSuccessButton, ElementIcon); handlers OnClickExploreDungeon, OnClickFinishDungeon,
//                  OnClickPrevDungeon, OnClicNextDungeon, OnClickIndexDungeon, OnClickReloadLevel
//   DungeonLoader  TimeText (object); handler OnClickOpenDungeon
#pragma once

#include "engine/core/component_registry.h"

namespace game {

void RegisterDungeonComponents(engine::ComponentRegistry& registry);

}  // namespace game
