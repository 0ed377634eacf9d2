/*
 * Keeps one shared pointer to the current craft screen, null at first and replaced by each
 * Install.
 */
#include "game/crafting/craft_screen.h"

namespace game {

namespace {
CraftScreen*& Installed() {
  static CraftScreen* screen = nullptr;
  return screen;
}
}  // namespace

CraftScreen* CraftScreen::Current() { return Installed(); }

void CraftScreen::Install(CraftScreen* screen) { Installed() = screen; }

}  // namespace game
