// Places the active children one under another, each keeping its own height, Spacing apart; with StretchWidth
// each child takes the list's width less the padding. With FitHeight the element takes the height of its rows.
#pragma once

#include "engine/ui/layout_group.h"
#include "engine/ui/padding.h"

namespace engine {

class VerticalList : public LayoutGroup {
 public:
  float Spacing = 0;
  engine::Padding Padding;
  bool StretchWidth = true;
  bool FitHeight = false;

  void Arrange() override;
};

}  // namespace engine
