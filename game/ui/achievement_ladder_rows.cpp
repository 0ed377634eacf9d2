/*
 * Draws achievement ladders as rows in place of a page's text and reuses the row objects from one
 * call to the next. Show finds or makes the container beside the text, adds rows only when there
 * are more ladders than rows, fills them and hides the surplus. Row names its children Icon, Text
 * and Bar, and Show finds them again by those names without a null check, so the two must change
 * together.
 */
#include "game/ui/achievement_ladder_rows.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/progress_bar.h"

namespace game {

namespace {

constexpr float TextGap = 16;  // between the icon and the text

// A child of parent spanning its width less inset on the left, top at y, height tall.
engine::GameObject& Band(engine::GameObject& parent, const char* name, float inset, float y, float height) {
  engine::GameObject& band = parent.GetWorld().CreateObject(name, &parent);
  band.Rect.AnchorMin = {0, 0};
  band.Rect.AnchorMax = {1, 0};
  band.Rect.Pivot = {1, 0};
  // The anchors stretch the band across the parent, so the width here is a difference from the
  // parent's width. With the pivot on the right edge, -inset takes space from the left only: an
  // inset of 112 in a parent 400 wide gives a band 288 wide that starts at 112.
  band.Rect.Size = {-inset, height};
  band.Rect.Position = {0, y};
  return band;
}

engine::GameObject& Row(engine::GameObject& rows, const engine::Text& style) {
  using Rows = AchievementLadderRows;
  engine::GameObject& row = Band(rows, "Ladder", 0, 0, Rows::RowHeight);
  engine::GameObject& icon = row.GetWorld().CreateObject("Icon", &row);
  icon.Rect.AnchorMin = icon.Rect.AnchorMax = icon.Rect.Pivot = {0, 0};
  icon.Rect.Size = {Rows::IconSize, Rows::IconSize};
  // Centres the icon in the row's height: (180 - 96) / 2 = 42 above and below.
  icon.Rect.Position = {0, (Rows::RowHeight - Rows::IconSize) / 2};
  icon.AddComponent<engine::Image>().RaycastTarget = false;

  const float inset = Rows::IconSize + TextGap;
  // The text is 180 - 22 - 8 = 150 tall and the bar's band starts at 180 - 22 - 4 = 154, which
  // leaves a gap of 4. That band is 26 tall, so it ends exactly at the row's bottom edge, 180.
  auto& text = Band(row, "Text", inset, 0, Rows::RowHeight - Rows::BarHeight - 8).AddComponent<engine::Text>();
  text.FontSize = style.FontSize;
  text.Bold = style.Bold;
  text.Colour = style.Colour;
  text.Alignment = {engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle};
  text.SizeGroup = "AchievementLadders";  // the rows of a page grow to one size
  ProgressBar::On(Band(row, "Bar", inset, Rows::RowHeight - Rows::BarHeight - 4, Rows::BarHeight + 4),
                  Rows::BarHeight)
      .SetMarks({AchievementsPage::LevelMarks.begin(), AchievementsPage::LevelMarks.end()});
  return row;
}

engine::GameObject& RowsBeside(engine::GameObject& text) {
  engine::GameObject* parent = text.Parent();
  // Looked up by name under the text's parent, so two texts with the same parent would share one
  // set of rows.
  if (engine::GameObject* made = parent ? parent->Find("Ladders") : nullptr) return *made;
  engine::GameObject& rows = text.GetWorld().CreateObject("Ladders", parent);
  rows.Rect = text.Rect;
  return rows;
}

}  // namespace

void AchievementLadderRows::Show(engine::GameObject& text, const std::vector<AchievementsPage::LadderView>& ladders) {
  engine::GameObject& rows = RowsBeside(text);
  text.SetActive(ladders.empty());
  rows.SetActive(!ladders.empty());
  const engine::Text* style = text.GetComponent<engine::Text>();
  if (!style) return;
  std::vector<engine::GameObject*> made = rows.Children();
  // With 3 rows made and 5 ladders, the passes for 3 and 4 each add one row; with 2 ladders, the
  // last loop hides row 2.
  for (size_t i = 0; i < ladders.size(); ++i) {
    if (i == made.size()) made.push_back(&Row(rows, *style));
    engine::GameObject& row = *made[i];
    row.SetActive(true);
    // Rows are 180 + 14 = 194 apart, so row 2 lies at 388.
    row.Rect.Position = {0, static_cast<float>(i) * (RowHeight + RowSpacing)};
    row.Find("Icon")->GetComponent<engine::Image>()->SetSpritePath(ladders[i].Icon);
    row.Find("Text")->GetComponent<engine::Text>()->SetText(ladders[i].Text);
    row.Find("Bar")->GetComponent<ProgressBar>()->Show(ladders[i].Fill);
  }
  for (size_t i = ladders.size(); i < made.size(); ++i) made[i]->SetActive(false);
}

}  // namespace game
