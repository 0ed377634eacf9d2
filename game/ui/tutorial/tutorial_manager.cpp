/*
 * Runs the quest book from the player's record. Start registers a single running book in
 * ScreenHandles, Update waits for the record and then sets the book once, and the buttons lead to
 * GenerateQuestPanel, which builds a page from TutorialStep and TutorialReward. The book holds no
 * progress of its own: steps and rewards change through TutorialQuests, and the page and button
 * picture follow. A widget whose handle or child is missing is skipped, so the quest logic runs on
 * without it.
 */
#include "game/ui/tutorial/tutorial_manager.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/progression/translation.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_slot.h"
#include "game/ui/screen_handles.h"

namespace game {

// A step that TutorialQuests refuses leaves the button's picture as it was, so reporting the wrong
// action cannot announce a reward.
void TutorialManager::ValidQuestStep(GameSession& session, int32_t step) {
  if (!TutorialQuests::ValidQuestStep(session, step)) return;
  if (TutorialManager* book = ScreenHandles::Of(session).Tutorial.Get()) book->ChangeButtonSprite(true);
}

void TutorialManager::Start() {
  // A world screen entered again brings a copy of the kept interface, removed at the end of its first frame.
  engine::Handle<TutorialManager>& running = ScreenHandles::Of(GetWorld()).Tutorial;
  // The copy leaves before taking the handle or closing the panel. Update skips it as well,
  // because it compares the same handle with this.
  if (running && running.Get() != this) return;
  running = engine::HandleOf(*this);
  SetShown(BookPanel, false);
}

void TutorialManager::Update() {
  GameSession& session = GameSession::Of(GetWorld());
  const ScreenHandles& handles = ScreenHandles::Of(session);
  // Prepared is set only once the record is ready, so a book that has to wait tries again on the
  // next frame and then does this work a single time.
  if (Prepared || handles.Tutorial.Get() != this) return;
  // Until start-up has the player's record (it may wait for a retry), the record in memory is not theirs.
  const GlobalDatasComponent* globals = handles.Globals.Get();
  if (!globals || !globals->HasStarted()) return;
  Prepared = true;
  const Player& player = session.Record();
  // The last step itself still has a quest or a reward to show, so only a step above
  // NbTutorialSteps hides the button.
  SetShown(OpenButton, player.TutorialStep <= NbTutorialSteps);
  if (player.TutorialStep == 0) {
    GenerateQuestPanel();
    // At step 0 the book opens by itself. GenerateQuestPanel leaves the page buttons alone on the
    // introduction, so they are set here.
    SetShown(NextButtonWithStep, true);
    SetShown(NextButton, false);
  } else if (player.TutorialStep <= NbTutorialSteps) {
    // The picture comes from the recorded flag, so a reward left uncollected in an earlier session
    // is announced again.
    ChangeButtonSprite(player.TutorialReward);
  }
}

void TutorialManager::OnDestroy() {
  ScreenHandles* handles = ScreenHandles::Find(GetWorld());
  // Only the registered book clears the handle. A copy being removed would otherwise unregister
  // the one still in use.
  if (handles && handles->Tutorial.Get() == this) handles->Tutorial = {};
}

void TutorialManager::ChangeButtonSprite(bool isOk) {
  // The flag is kept before the picture is looked up, so ShowsQuestOk answers correctly even when
  // the button has no image.
  ButtonIsOk = isOk;
  engine::GameObject* button = OpenButton.Get();
  engine::GameObject* picture = button ? button->Find("Image") : nullptr;
  if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr) image->SetSprite(isOk ? QuestOk : QuestNOk);
}

void TutorialManager::OnClickNextButton(bool withNextStep) {
  GameSession& session = GameSession::Of(GetWorld());
  if (withNextStep && !TutorialQuests::FinishReading(session)) return;  // a stray press never skips a quest
  // Both page buttons go off first, and the build below turns on the one its page needs. If the
  // build stops because the quests are over, both stay hidden.
  SetShown(NextButton, false);
  SetShown(NextButtonWithStep, false);
  GenerateQuestPanel();
}

// Builds the page for the current step and opens the book. With a reward waiting, building the
// page is also what claims it, so calling this is not a mere redraw.
void TutorialManager::GenerateQuestPanel() {
  GameSession& session = GameSession::Of(GetWorld());
  Player& player = session.Record();
  if (player.TutorialStep > NbTutorialSteps) return;
  // The step is copied before the claim, so the title, the texts and the last-step tests below all
  // speak of the same quest even if claiming changes the record.
  const int32_t step = player.TutorialStep;
  SetText("TitleText", Translation("Tutorial") + " " + std::to_string(step) + "/" + std::to_string(NbTutorialSteps));
  // Slots are cleared for every kind of page, or a quest page would still show the previous
  // reward.
  ClearRewards();
  // A reward the catalogue cannot give whole stays waiting: the book shows the quest page meanwhile.
  std::optional<std::vector<QuestRewardSlot>> granted =
      player.TutorialReward ? TutorialQuests::ClaimReward(session) : std::nullopt;
  if (granted) {
    ShownPage = Page::Reward;
    // The last reward has its own closing text and no NextButton, as no quest page follows it.
    SetText("LeftText", Translation(step == NbTutorialSteps ? "TutorialRewardEnd" : "TutorialReward"));
    SetText("RightText", "");
    ChangeButtonSprite(false);
    SetShown(NextButton, step != NbTutorialSteps);
    SetShown(NextButtonWithStep, false);
    ShowRewards(*granted);
    if (step == NbTutorialSteps) SetShown(OpenButton, false);  // the achievements button takes over
  } else {
    ShownPage = step == 0 ? Page::Introduction : Page::Quest;
    // The text keys are built from the step: step 5 without a reward reads "Tutorial5A" on the
    // left and "Tutorial5B" on the right.
    SetText("LeftText", Translation("Tutorial" + std::to_string(step) + "A"));
    SetText("RightText", Translation("Tutorial" + std::to_string(step) + "B"));
    // The introduction keeps the buttons its caller set. Other pages start with none, and a
    // reading step then gets NextButtonWithStep back just below.
    if (step != 0) {
      SetShown(NextButton, false);
      SetShown(NextButtonWithStep, false);
    }
    if (step != 0 && TutorialQuests::IsReadingStep(step)) SetShown(NextButtonWithStep, true);
  }
  // The panel is shown last, once its content is in place.
  SetShown(BookPanel, true);
}

const char* TutorialManager::PageName(Page page) {
  switch (page) {
    case Page::Introduction: return "introduction";
    case Page::Quest: return "quest";
    case Page::Reward: return "reward";
    case Page::None: break;
  }
  return "none";
}

bool TutorialManager::IsBookOpen() const { return IsShown(BookPanel); }

bool TutorialManager::IsShown(const engine::Handle<engine::GameObject>& object) const {
  const engine::GameObject* shown = object.Get();
  return shown && shown->ActiveSelf();
}

void TutorialManager::SetText(const char* child, const std::string& text) {
  engine::GameObject* book = BookPanel.Get();
  engine::GameObject* label = book ? book->Find(child) : nullptr;
  if (auto* written = label ? label->GetComponent<engine::Text>() : nullptr) written->SetText(text);
}

void TutorialManager::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

void TutorialManager::ClearRewards() {
  engine::GameObject* panel = RewardsPanel.Get();
  if (!panel) return;
  for (size_t i = 0; i < panel->ChildCount(); ++i) panel->Child(i)->Destroy();
}

void TutorialManager::ShowRewards(const std::vector<QuestRewardSlot>& slots) {
  GameSession& session = GameSession::Of(GetWorld());
  engine::GameObject* panel = RewardsPanel.Get();
  if (!panel) return;
  for (const QuestRewardSlot& slot : slots) {
    // A slot without an item name, or with one the catalogue does not know, goes on with no item
    // and no sprite. It is still generated with its text.
    const std::optional<Item> item =
        slot.ItemName ? ItemDatabase::GetItemByName(session.Catalogue(), *slot.ItemName) : std::nullopt;
    const std::optional<engine::Sprite> sprite = item ? ItemDatabase::GetSprite(*item, false) : std::nullopt;
    if (engine::GameObject* made = ItemSlot::GenerateItemSlot(session, slot.Template, *panel, item, nullptr, slot.Text,
                                                              sprite, std::nullopt)) {
      if (auto* shown = made->GetComponent<ItemSlot>()) shown->ForceOnlyInfo = true;
      ItemSlot::AddCaption(*made, slot.Template, item);
    }
  }
}

}  // namespace game
