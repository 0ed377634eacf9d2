/*
 * Holds the one installed screen in a function-local static, null until Install sets it.
 */
#include "game/world/world_view.h"

namespace game {

namespace {
WorldView*& Installed() {
  static WorldView* view = nullptr;
  return view;
}
}  // namespace

WorldView* WorldView::Current() { return Installed(); }

void WorldView::Install(WorldView* view) { Installed() = view; }

}  // namespace game
