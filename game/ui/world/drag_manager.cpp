/*
 * Writes the shared drag flag, or does nothing without screen handles.
 */
#include "game/ui/world/drag_manager.h"

#include "game/ui/screen_handles.h"

namespace game {

void DragManager::SetDragging(bool dragging) {
  if (ScreenHandles* handles = ScreenHandles::Find(GetWorld())) handles->Dragging = dragging;
}

}  // namespace game
