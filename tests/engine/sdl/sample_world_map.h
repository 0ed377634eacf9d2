// A corner of the world map for the sample world screen: grass, a lake and rocks that block the way, forests,
// hunting grounds, the Earth city, a mine, the token on a forest and its move arrows, on 64-unit cells.
#pragma once

#include <memory>
#include <vector>

#include "engine/tilemap/world_layers.h"

namespace engine::sdl::testing {

class SampleWorldMap {
 public:
  static constexpr GridCell Token{4, 10};

  SampleWorldMap() : Camera(), Cells(64) {
    for (int x = -4; x <= 14; ++x)
      for (int y = -1; y <= 22; ++y) Ground.SetTile({x, y}, {"Sprites/Map/Grass"});
    for (GridCell cell : std::vector<GridCell>{{5, 10},
                                               {6, 10},
                                               {6, 9},
                                               {7, 9},
                                               {7, 10},
                                               {7, 11},
                                               {8, 10},
                                               {6, 11},
                                               {8, 9},
                                               {7, 8},
                                               {9, 10},
                                               {-1, 15},
                                               {-2, 15},
                                               {-2, 16}})
      Blocked.SetTile(cell, {"Sprites/Map/Water"});
    for (GridCell cell : std::vector<GridCell>{{1, 13}, {2, 13}, {1, 14}, {10, 5}, {11, 5}, {11, 6}, {-1, 4}})
      Blocked.SetTile(cell, {"Sprites/Map/Rock"});
    for (GridCell cell : std::vector<GridCell>{Token, {3, 12}, {9, 14}, {0, 7}, {5, 5}, {8, 16}, {-2, 10}, {10, 12}})
      Front.SetTile(cell, {"Sprites/Map/Forest"});
    for (GridCell cell : std::vector<GridCell>{{5, 13}, {-1, 12}, {8, 6}, {3, 7}, {11, 15}, {1, 17}, {6, 15}, {-3, 7}})
      Front.SetTile(cell, {"Sprites/Map/Hunt"});
    Front.SetTile({2, 10}, {"Sprites/Map/City_Earth"});
    Front.SetTile({7, 17}, {"Sprites/Map/City_Ice"});
    Front.SetTile({11, 9}, {"Sprites/Map/Mine"});
    Player.SetTile(Token, {"Sprites/Map/Token"});
    Moves.SetTile({Token.X - 1, Token.Y}, {"Sprites/Map/Arrow_Left"});
    Moves.SetTile({Token.X, Token.Y + 1}, {"Sprites/Map/Arrow_Up"});
    Moves.SetTile({Token.X, Token.Y - 1}, {"Sprites/Map/Arrow_Down"});  // the lake to the right: no arrow there
    WorldPoint centre = Cells.CellCenterToWorld(Token);
    Camera.SetPosition({centre.X, centre.Y, -10});
  }

  WorldLayers Layers() const { return {&Camera, &Cells, {&Ground, &Blocked, &Front, &Moves, &Player}}; }

  OrthographicCamera Camera;
  Grid Cells;
  Tilemap Ground, Blocked, Front, Moves, Player;
};

}  // namespace engine::sdl::testing
