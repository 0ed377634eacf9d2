// A walk of the token to a tapped cell: the shortest way there over the cells it may enter (breadth-first, one
// cell left, up, down or right at a time), then one move a step, each through the map's move rule, until the
// token stands on the tapped cell or a step cannot be made (a panel opened, a dungeon run began).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "game/records/cell.h"

namespace game {

class TokenWalk {
 public:
  // The cells from the one after from to to, in walking order; none when to cannot be reached or is from
  // itself. walkable says which cells a step may land on; the search stops after searchLimit cells, so a
  // walkable set without bounds cannot run on.
  static std::optional<std::vector<Cell>> ShortestWay(Cell from, Cell to, const std::function<bool(Cell)>& walkable,
                                                      size_t searchLimit);

  void Start(std::vector<Cell> way) { Steps.assign(way.begin(), way.end()); }
  void Stop() { Steps.clear(); }
  bool IsWalking() const { return !Steps.empty(); }
  // The next cell of the way, taken off it; none when the walk is over.
  std::optional<Cell> TakeStep();

 private:
  std::deque<Cell> Steps;
};

}  // namespace game
