/*
 * Shows the current dungeon and takes the player through a run: start it, wait it out, collect the
 * result. Awake registers the screen and builds it from the dungeon record, Update follows a run
 * until it ends, and the click handlers change the record through DungeonManager. The record's
 * StartTimestamp steers what is shown: negative while idle, positive while running, 0 once the
 * result waits. The dungeon is fetched from the player data each time it is needed instead of
 * being kept, and a step to another level reloads the scene so that Awake draws it afresh.
 */
#include "game/ui/dungeons/dungeon_screen.h"

#include "engine/core/world.h"
#include "engine/platform/error_log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/sound_cues.h"
#include "game/core/utils.h"
#include "game/dungeons/dungeon_manager.h"
#include "game/notifications/notifications.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_slot.h"
#include "game/ui/panel_manager.h"
#include "game/ui/progress_bar.h"
#include "game/ui/scene.h"
#include "game/ui/scene_object.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

constexpr const char* ScreenName = "Dungeon";
// Red, green, blue and alpha as two hex digits each, the form the color tag in PowerEnding takes.
constexpr const char* GreenCode = "00FF00FF";
constexpr const char* RedCode = "FF0000FF";

// The loader is not one of this screen's objects, so it is reached through the session's handle to
// the globals; when that is empty, nothing happens.
void ShowDungeonLoader(GameSession& session, bool shown) {
  if (GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get()) SetShown(globals->DungeonLoader, shown);
}

// " (+25 Power)" in green, " (-60 Power)" in red, nothing for 0.
std::string PowerEnding(int32_t bonus) {
  if (bonus == 0) return "";
  // Closes both the bracket and the color tag that either branch below opens.
  const std::string power = " " + Translation("Power") + ")</color>";
  // to_string writes a minus sign by itself but no plus, so only this branch adds a sign.
  if (bonus > 0) return std::string("<color=#") + GreenCode + "> (+" + std::to_string(bonus) + power;
  return std::string("<color=#") + RedCode + "> (" + std::to_string(bonus) + power;
}

void ShowMessage(GameSession& session, const std::string& text) {
  PanelManager::ShowInfoPanel(session, InfoPanelRequest::Message(text));
}

// The time left of a run and its dark backing, a sibling drawn behind it, come and go together: idle, the
// backing would show around the explore button's rounded corners.
void ShowTimeLeft(const engine::Handle<engine::GameObject>& backText, bool shown) {
  SetShown(backText, shown);
  if (engine::GameObject* text = backText.Get())
    if (engine::GameObject* parent = text->Parent())
      if (engine::GameObject* backing = parent->Find("BackBacking")) backing->SetActive(shown);
}

}  // namespace

// Keeps one dungeon screen per session. A second instance destroys its own object and returns
// before drawing, and the first keeps the handle.
void DungeonScreen::Awake() {
  GameSession& session = GameSession::Of(GetWorld());
  engine::Handle<DungeonScreen>& shown = ScreenHandles::Of(session).Dungeon;
  if (DungeonScreen* other = shown.Get(); other && other != this) {
    Owner().Destroy();
    return;
  }
  shown = HandleOf(*this);
  Dungeon* dungeon = PlayerData::GetCurrentDungeon(session);
  if (!dungeon) {
    // Only a city has a dungeon: the map is where the player can go to one.
    SoundCues::Play(SoundCues::Refuse);
    ShowMessage(session, Translation("DungeonInCity"));
    Scene::LoadSceneHelper("World", false);
    return;
  }
  Build(*dungeon);
}

// The handle is cleared only if it still names this screen. Without that test, a duplicate
// destroyed by Awake would unregister the screen that stays.
void DungeonScreen::OnDestroy() {
  ScreenHandles* handles = ScreenHandles::Find(GetWorld());
  if (handles && handles->Dungeon.Get() == this) handles->Dungeon = nullptr;
}

// Hides the parts that depend on state first, then lets ShowNavigation and ShowFinished bring back
// those that apply. The hiding has to stay ahead of both calls, or it would undo them.
void DungeonScreen::Build(Dungeon& dungeon) {
  GameSession& session = GameSession::Of(GetWorld());
  // A dungeon whose attack type reads Mineral has its rules reset before anything else, because
  // the chance, the powers and the rule lines below are worked out from the dungeon.
  if (dungeon.AttackType == ItemSubtypes::Mineral) DungeonManager::ResetDungeonRules(dungeon);

  // Has to run before the label is set, which reads session.ChanceOfSuccess; OnClickIndexDungeon
  // shows the same field later.
  const Color chance = DungeonManager::GetChanceOfSuccess(session, dungeon);
  if (engine::GameObject* button = ChanceOfSuccessButton.Get()) {
    if (auto* picture = button->GetComponent<engine::Image>()) picture->Colour = chance;
    if (engine::GameObject* label = button->Find("Text"))
      SetText(label->Self(), Translation("IndexDungeon") + session.ChanceOfSuccess);
  }

  for (const auto* hidden : {&OkButton, &FinishButton, &ResultPanel, &PrevButton, &NextButton}) SetShown(*hidden, false);

  // The element's name is part of two keys: Fire gives the translation "FireDungeon" and the
  // sprite "Sprites/UI/IconFire".
  const std::string element(EnumName(dungeon.Element));
  SetText(SubtitleText, Translation(element + "Dungeon"));
  if (engine::GameObject* icon = ElementIcon.Get())
    if (auto* picture = icon->GetComponent<engine::Image>()) picture->SetSpritePath("Sprites/UI/Icon" + element);
  if (engine::GameObject* button = ExplorationButton.Get())
    if (engine::GameObject* time = button->Find("TimeText"))
      SetText(time->Self(), Translation("DungeonTime") + "\n" +
                                Utils::GetTimeFromSeconds(DungeonManager::GetNextRunSeconds(session, dungeon)));

  ShowNavigation(dungeon);
  SetText(TitleText, Translation("Power") + " \n " +
                         std::to_string(DungeonManager::GetPlayerPowerForDungeon(session, dungeon)) + "/" +
                         std::to_string(PlayerData::GetTotalPowerEquiped(session)));
  SetText(LevelText, Translation("Floor") + " " + std::to_string(dungeon.Floor) + "\n" + Translation("Level") + " " +
                         std::to_string(dungeon.Level) + "/" + std::to_string(DungeonManager::NbLevel));
  ShowRules(dungeon);

  ShowTimeLeft(BackText, false);
  // Covers a run that ended before the screen was opened. One still running is left to Update,
  // which swaps the explore button for the timer.
  if (dungeon.StartTimestamp == 0) ShowFinished();
}

void DungeonScreen::ShowNavigation(const Dungeon& dungeon) {
  SetShown(PrevButton, DungeonManager::CanStepDown(dungeon));
  SetShown(NextButton, DungeonManager::CanStepUp(dungeon));
}

void DungeonScreen::ShowRules(const Dungeon& dungeon) {
  GameSession& session = GameSession::Of(GetWorld());
  if (engine::GameObject* forbidden = ForbiddingContent.Get()) {
    // Clears the lines of the layout or of an earlier call, so that the rules do not pile up.
    for (engine::GameObject* line : forbidden->Children()) line->Destroy();
    const std::string armor(EnumName(dungeon.ArmorTypeForbidded));
    const std::string weapon(EnumName(dungeon.WeaponTypeForbidded));
    // Each forbidden kind is priced alone, with the other argument empty. A loss of 40 adds " (-40
    // Power)" and turns the line red; a loss of 0 leaves the bare name in the template's colour.
    for (const auto& [name, lost] :
         {std::pair{armor, DungeonManager::GetPowerForbidden(session, armor, std::nullopt)},
          std::pair{weapon, DungeonManager::GetPowerForbidden(session, std::nullopt, weapon)}}) {
      std::string text = Translation(name);
      if (lost > 0) text += " (-" + std::to_string(lost) + " " + Translation("Power") + ")";
      AddRuleLine(*forbidden, text, lost > 0);
    }
  }
  if (engine::GameObject* enemies = EnnemiesContent.Get()) {
    for (engine::GameObject* line : enemies->Children()) line->Destroy();
    // The red flag would colour the whole line, so it stays false here: PowerEnding colours just
    // the bonus through its tags.
    AddRuleLine(*enemies,
                Translation("EnchantedEnnemy") + " " + Translation(EnumName(dungeon.Element)) +
                    PowerEnding(DungeonManager::GetTotalPowerElementBonus(session, dungeon)),
                false);
    AddRuleLine(*enemies,
                Translation("AttackType") + Translation(std::string(EnumName(dungeon.AttackType)) + "Defense") +
                    PowerEnding(DungeonManager::GetTotalPowerDefenseBonus(session, dungeon)),
                false);
    // The boss line appears only on the last level, the NbLevel that LevelText shows after the
    // slash.
    if (dungeon.Level == DungeonManager::NbLevel) AddRuleLine(*enemies, Translation("DungeonBoss"), false);
  }
}

// A line that cannot be made is dropped and the others still appear. An instance without a Text
// component is destroyed again, so it leaves no blank entry in the list.
void DungeonScreen::AddRuleLine(engine::GameObject& content, const std::string& text, bool red) {
  base::Result<engine::GameObject*> made = GetWorld().Instantiate(RuleTextTemplate, &content);
  if (!made) return;  // the engine logged why
  auto* label = made.Value()->GetComponent<engine::Text>();
  if (!label) {
    engine::ErrorLog::Write(std::string(RuleTextTemplate) + " has no Text component; the rule line is left out");
    made.Value()->Destroy();
    return;
  }
  label->SetText(text);
  if (red) label->Colour = DungeonManager::Red;
}

void DungeonScreen::Update() {
  GameSession& session = GameSession::Of(GetWorld());
  Dungeon* dungeon = PlayerData::GetCurrentDungeon(session);
  // Idle (negative) and finished (0) dungeons need no work per frame.
  if (!dungeon || dungeon->StartTimestamp <= 0) return;
  // True means that the run is still going, so the false branch is the one that brings up the
  // finish button.
  if (DungeonManager::CheckRunEnd(*dungeon)) {
    DisplayTimer(*dungeon);
  } else {
    ShowFinished();
  }
}

// Runs on every Update of a running dungeon, and once straight from OnClickExploreDungeon so that
// the timer appears with the tap.
void DungeonScreen::DisplayTimer(const Dungeon& dungeon) {
  SetShown(ExplorationButton, false);
  ShowTimeLeft(BackText, true);
  // Read once, so that the text and the bar show the same second.
  const int32_t left = DungeonManager::GetRemainingSeconds(dungeon);
  SetText(BackText, Translation("DungeonBack") + " " + Utils::GetTimeFromSeconds(left));
  if (engine::GameObject* back = BackText.Get())
    ProgressBar::On(*back, ProgressBar::TimerHeight).Show(ProgressBar::Done(DungeonManager::GetRunSeconds(GameSession::Of(GetWorld()), dungeon), left));
}

void DungeonScreen::ShowFinished() {
  SetShown(ExplorationButton, false);
  SetShown(FinishButton, true);
  ShowTimeLeft(BackText, false);
}

// When ExploreDungeon refuses, the screen stays as it is. The steps after it need the record to
// hold the new run already: the timer reads its remaining seconds, and the navigation asks again
// which steps are allowed.
void DungeonScreen::OnClickExploreDungeon() {
  GameSession& session = GameSession::Of(GetWorld());
  Dungeon* dungeon = PlayerData::GetCurrentDungeon(session);
  if (!dungeon || !DungeonManager::ExploreDungeon(session, *dungeon)) return;
  Notifications::RescheduleNotifications(session);
  DisplayTimer(*dungeon);
  ShowNavigation(*dungeon);
  ShowDungeonLoader(session, true);
}

void DungeonScreen::OnClickFinishDungeon() {
  GameSession& session = GameSession::Of(GetWorld());
  Dungeon* dungeon = PlayerData::GetCurrentDungeon(session);
  // Only a finished run has a result to take; a tap in any other state is ignored.
  if (!dungeon || dungeon->StartTimestamp != 0) return;
  SetShown(FinishButton, false);
  const std::optional<DungeonResult> result = DungeonManager::GetDungeonResult(session, *dungeon);
  if (!result) {
    SetShown(FinishButton, true);  // the result still waits; the log says why it could not be taken
    return;
  }
  Notifications::RescheduleNotifications(session);
  ShowResult(*result);
}

// Works from the result alone and not from the dungeon record. Missing children of the panel are
// skipped, and the panel and OkButton are shown all the same. The loader is hidden at the end, as
// the run it stood for has been collected.
void DungeonScreen::ShowResult(const DungeonResult& result) {
  GameSession& session = GameSession::Of(GetWorld());
  if (engine::GameObject* panel = ResultPanel.Get()) {
    if (engine::GameObject* title = panel->Find("Title")) SetText(title->Self(), result.Title);
    if (engine::GameObject* text = panel->Find("Text")) SetText(text->Self(), result.Text);
    if (engine::GameObject* content = panel->Find("ContentPanel")) {
      for (engine::GameObject* old : content->Children()) old->Destroy();
      for (const DungeonResult::Slot& line : result.Slots) {
        // A line without an Entry is text only: it gets no item, no sprite and a null entry
        // pointer. Otherwise the pointer passed on leads into result, which the caller owns.
        const std::optional<Item> item = line.Entry ? std::optional<Item>(line.Entry->Item) : std::nullopt;
        const std::optional<engine::Sprite> sprite = item ? ItemDatabase::GetSprite(*item, false) : std::nullopt;
        engine::GameObject* slot =
            ItemSlot::GenerateItemSlot(session, line.Template, *content, item, line.Entry ? &*line.Entry : nullptr,
                                       line.Text, sprite, line.TextColour);
        // One slot that cannot be made does not keep the rest of the rewards from showing.
        if (!slot) continue;
        if (auto* shown = slot->GetComponent<ItemSlot>()) shown->ForceOnlyInfo = line.OnlyInfo;
        ItemSlot::AddCaption(*slot, line.Template, item);
      }
    }
  }
  SetShown(ResultPanel, true);
  SetShown(ExplorationButton, false);
  SetShown(OkButton, true);
  ShowDungeonLoader(session, false);
}

// The record changes first and the reload then draws the new level. Whether the step is allowed is
// left to StepDown. The scene reloads even without a dungeon, in which case Awake sends the player
// to the map.
void DungeonScreen::OnClickPrevDungeon() {
  GameSession& session = GameSession::Of(GetWorld());
  if (Dungeon* dungeon = PlayerData::GetCurrentDungeon(session)) DungeonManager::StepDown(*dungeon);
  Scene::LoadSceneHelper(ScreenName, true);
}

void DungeonScreen::OnClicNextDungeon() {
  GameSession& session = GameSession::Of(GetWorld());
  if (Dungeon* dungeon = PlayerData::GetCurrentDungeon(session)) DungeonManager::StepUp(*dungeon);
  Scene::LoadSceneHelper(ScreenName, true);
}

// Repeats the chance text held in the session without working it out again, so it matches the
// button as Build labelled it.
void DungeonScreen::OnClickIndexDungeon() {
  GameSession& session = GameSession::Of(GetWorld());
  PanelManager::ShowInfoPanel(session, InfoPanelRequest::Message(Translation("IndexDungeon") + session.ChanceOfSuccess,
                                                                 Translation("IncreasePower")));
}

// Takes the name of the active scene instead of ScreenName, so the handler is not tied to the
// dungeon scene.
void DungeonScreen::OnClickReloadLevel() { Scene::LoadSceneHelper(GetWorld().ActiveSceneName(), true); }

}  // namespace game
