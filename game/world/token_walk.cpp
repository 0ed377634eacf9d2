/*
 * Finds a shortest way between two cells by a breadth-first flood from the start, noting for each
 * reached cell the one it was reached from, and hands a stored way out one cell at a time.
 */
#include "game/world/token_walk.h"

#include <map>
#include <queue>
#include <utility>

namespace game {

std::optional<std::vector<Cell>> TokenWalk::ShortestWay(Cell from, Cell to, const std::function<bool(Cell)>& walkable,
                                                        size_t searchLimit) {
  if (from == to || !walkable(to)) return std::nullopt;
  using Key = std::pair<int32_t, int32_t>;
  // The start is entered as its own origin, so the search cannot enter it again.
  std::map<Key, Cell> cameFrom{{{from.x, from.y}, from}};
  std::queue<Cell> open;
  open.push(from);
  while (!open.empty() && cameFrom.size() <= searchLimit) {
    const Cell at = open.front();
    open.pop();
    // The arrows' order, so that of two ways as short the one drawn first is taken.
    for (Cell next : {Cell(at.x - 1, at.y), Cell(at.x, at.y + 1), Cell(at.x, at.y - 1), Cell(at.x + 1, at.y)}) {
      if (!walkable(next) || !cameFrom.emplace(Key{next.x, next.y}, at).second) continue;
      if (next == to) {
        std::vector<Cell> way;
        // Traced from the end back: (0, 0) to (2, 0) collects (2, 0), then (1, 0), turned round on
        // return.
        for (Cell step = to; !(step == from); step = cameFrom.at({step.x, step.y})) way.push_back(step);
        return std::vector<Cell>(way.rbegin(), way.rend());
      }
      open.push(next);
    }
  }
  return std::nullopt;
}

std::optional<Cell> TokenWalk::TakeStep() {
  if (Steps.empty()) return std::nullopt;
  const Cell next = Steps.front();
  Steps.pop_front();
  return next;
}

}  // namespace game
