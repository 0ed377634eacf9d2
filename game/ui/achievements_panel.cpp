/*
 * Toggles the achievements canvas, turns its pages and redraws them. The page number lives in
 * AchievementsManager, not in this component: the buttons change the canvas or that number first,
 * then call GenerateAchievementsPanel, which builds the page and writes it to the screen objects.
 * Handles that are not set are skipped.
 */
#include "game/ui/achievements_panel.h"

#include <algorithm>
#include <string>

#include "engine/ui/text.h"
#include "game/achievements/achievements_manager.h"
#include "game/achievements/achievements_page.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/ui/achievement_ladder_rows.h"
#include "game/ui/panel_manager.h"
#include "game/ui/panel_services.h"

namespace game {

namespace {

void Write(const engine::Handle<engine::GameObject>& object, std::string text) {
  if (engine::GameObject* label = object.Get())
    if (auto* written = label->GetComponent<engine::Text>()) written->SetText(std::move(text));
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void AchievementsPanel::OpenButton() {
  GameSession& session = GameSession::Of(GetWorld());
  engine::GameObject* canvas = PanelServices::CanvasObject(session, GameServices::Canvas::AchievementsCanvas);
  if (PanelManager::IsCanvasEnabled(canvas)) {
    PanelManager::HideCanvasHelper(session, canvas);
    return;
  }
  PanelManager::SetCanvasEnabled(canvas, true);
  // Redrawn at each opening, since the counters may have moved on while the panel was closed.
  GenerateAchievementsPanel();
}

void AchievementsPanel::PrevPageButton() {
  AchievementsManager& manager = AchievementsManager::Of(GameSession::Of(GetWorld()));
  // Held at 0, so a press on the first page only redraws it.
  manager.CurrentPage = std::max(0, manager.CurrentPage - 1);
  GenerateAchievementsPanel();
}

void AchievementsPanel::NextPageButton() {
  AchievementsManager& manager = AchievementsManager::Of(GameSession::Of(GetWorld()));
  // LastPage is itself a valid page: with LastPage 4, a press on page 3 goes to 4 and a press on
  // page 4 stays there.
  manager.CurrentPage = std::min(manager.LastPage, manager.CurrentPage + 1);
  GenerateAchievementsPanel();
}

void AchievementsPanel::GenerateAchievementsPanel() {
  const AchievementsManager& manager = AchievementsManager::Of(GameSession::Of(GetWorld()));
  Show(PrevButton, manager.CurrentPage != 0);
  Show(NextButton, manager.CurrentPage < manager.LastPage);
  AchievementsPage page = AchievementsPage::Build(manager, manager.CurrentPage);
  // The texts are moved out of the local page; Ladders is a separate member and stays whole for
  // the rows below.
  Write(TitleText, std::move(page.TitleText));
  Write(LeftText, std::move(page.LeftText));
  Write(RightText, std::move(page.RightText));
  // RightText also sets the place and text style of the rows. It is hidden when the page has
  // ladders and shown when it has none, so a page without ladders displays the text just written.
  if (engine::GameObject* text = RightText.Get()) AchievementLadderRows::Show(*text, page.Ladders);
}

}  // namespace game
