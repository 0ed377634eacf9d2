/*
 * Fills the Companion screen from the player's record and turns its buttons into calls to Tavern.
 * Start decides whether there is a tavern to show and draws it once; Update then rewrites the
 * countdown and the running missions each frame. A renewal, a finished mission or a successful
 * click does not patch the widgets: it ends in Reload, which loads the scene again. ResetFlag is
 * set on that path and keeps Update from renewing or reloading a second time before the new scene
 * takes over.
 */
#include "game/ui/companions/companion_manager.h"

#include <algorithm>
#include <vector>

#include "engine/platform/localization_table.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/companions/tavern.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"
#include "game/ui/companions/companion_loader_follower.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_description.h"
#include "game/ui/item_slot.h"
#include "game/ui/progress_bar.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

// Does nothing when the object is null or carries no Text, so callers can pass the result of Find
// unchecked.
void Write(engine::GameObject* object, std::string text) {
  if (auto* written = object ? object->GetComponent<engine::Text>() : nullptr) written->SetText(std::move(text));
}

void Write(const engine::Handle<engine::GameObject>& object, std::string text) { Write(object.Get(), std::move(text)); }

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Elements::None stands for a token outside any city.
Elements CityElement(GameSession& session) {
  const Player& player = session.Record();
  return player.CurrentCity ? player.CurrentCity->Element : Elements::None;
}

// A slot that only tells what it shows: tapping it describes the item, with no button.
void ShowInformationSlot(GameSession& session, engine::GameObject& slot, const std::optional<Item>& item,
                         const std::string& text) {
  // An item the catalogue does not know arrives here as nullopt and gets no sprite.
  const std::optional<engine::Sprite> sprite = item ? ItemDatabase::GetSprite(*item, false) : std::nullopt;
  ItemSlot::UpdateItemSlot(session, slot, item, nullptr, text, sprite, std::nullopt);
  if (auto* shown = slot.GetComponent<ItemSlot>()) shown->ForceOnlyInfo = true;
}

// The companion's slot: the background of its tier, its picture and its tier in Roman numerals.
void ShowPortrait(GameSession& session, engine::GameObject& slot, const Companion& companion) {
  if (const GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get()) {
    // A negative tier is clamped to 0 before the cast; cast directly, -1 would become a huge index
    // and fail the size check below, leaving the old background.
    const size_t tier = static_cast<size_t>(std::max(0, companion.Tier));
    if (auto* background = slot.GetComponent<engine::Image>(); background && tier < globals->ItemBackgroundSprites.size())
      background->SetSprite(globals->ItemBackgroundSprites[tier]);
    // A picture missing from the map sets an empty sprite, so the slot does not go on showing
    // whatever picture it had.
    auto found = globals->CompanionsSprites.find(Tavern::PictureKey(companion.Tier, companion.City.Element));
    engine::GameObject* picture = slot.Find("Image");
    if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr)
      image->SetSprite(found != globals->CompanionsSprites.end() ? found->second : std::nullopt);
  }
  Write(slot.Find("Tier/Text"), Utils::GetIntToRoman(companion.Tier));
}

}  // namespace

void CompanionManager::Start() {
  GameSession& session = GameSession::Of(GetWorld());
  // Before start-up has the player's record (a screen opened on its own), there is no tavern to show.
  const GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get();
  // The order of the tests matters: the record is read only once the globals exist and have
  // started. Update relies on Ready in the same way and does nothing while it is false.
  Ready = globals && globals->HasStarted() && session.Record().CurrentCity;
  if (!Ready) {
    // Without a tavern both places are hidden in either form, panel and waiting, and so is the
    // lock.
    for (int32_t id : {0, 1}) {
      Show(PlaceAt(id).Panel, false);
      Show(PlaceAt(id).Wait, false);
    }
    Show(LockedPanel.Get(), false);
    return;
  }
  ShowLock();
  Write(CostText, "(" + Translation("Cost") + " " + CrownsText(Tavern::RenewalCost) + ")");
  const Elements element = CityElement(session);
  // The city's name is itself a translation, under the element's enum name followed by "City", put
  // in place of {CITY}.
  Write(IntroText, engine::ReplaceAll(Translation("CompanionIntro"), "{CITY}",
                                            Translation(std::string(EnumName(element)) + "City")));
  ShowTokens();
  // Both hire buttons carry the picture of the tier 1 token, whatever the tier of the companion
  // offered; the button's text gives the real tier.
  const std::optional<Item> firstToken =
      ItemDatabase::GetItemByName(session.Catalogue(), Tavern::TokenName(1, element));
  for (engine::GameObject* picture : {ButtonImage1.Get(), ButtonImage2.Get()})
    if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr)
      image->SetSprite(firstToken ? ItemDatabase::GetSprite(*firstToken, false) : std::nullopt);

  // A city with fewer companions than it has offers gets a fresh set before anything is drawn, so
  // the loop below finds the new entries in the record.
  if (PlayerData::GetCompanions(session).size() < static_cast<size_t>(Tavern::OffersPerCity))
    Tavern::ResetCompanions(session);
  for (int32_t id : {0, 1})
    if (const Companion* companion = CompanionAt(session, id)) UpdateCompanion(*companion, id);
}

void CompanionManager::ShowLock() {
  GameSession& session = GameSession::Of(GetWorld());
  // UpdateUnlock runs even when the panel is absent, since its result also decides what is shown.
  const bool unlocked = Tavern::UpdateUnlock(session);
  engine::GameObject* panel = LockedPanel.Get();
  Show(panel, !unlocked);
  if (unlocked || !panel) return;
  Write(panel->Find("Text"),
        engine::ReplaceAll(Translation("CompanionLocked"), "{NB}", std::to_string(session.Record().MaxPowerReached)));
}

void CompanionManager::ShowTokens() {
  GameSession& session = GameSession::Of(GetWorld());
  engine::GameObject* items = Items.Get();
  if (!items) return;
  // The slot's position gives the tier: child 0 shows the tier 1 token, child 1 the tier 2 token,
  // and so on for as many children as the layout has. A token not held, or unknown to the
  // catalogue, shows 0.
  for (size_t b = 1; b <= items->ChildCount(); ++b) {
    const std::optional<Item> token = ItemDatabase::GetItemByName(
        session.Catalogue(), Tavern::TokenName(static_cast<int32_t>(b), CityElement(session)));
    const ItemData* held = token ? Chest::GetItemData(session, *token) : nullptr;
    ShowInformationSlot(session, *items->Child(b - 1), token, std::to_string(held ? held->Nb : 0));
  }
}

// Gathers one place's objects so that the drawing code need not tell the two apart. Any id other
// than 0 gives the second place. The values are listed in the order of Place's fields and all have
// the same type, so a swapped pair would still compile.
CompanionManager::Place CompanionManager::PlaceAt(int32_t id) const {
  if (id == 0)
    return {CompanionSlot1.Get(), Companion1Text.Get(), HireButton1.Get(), ButtonText1.Get(),
            GainSlot1.Get(),     GetGainButton1.Get(), Companion1.Get(),  Companion1Wait.Get()};
  return {CompanionSlot2.Get(), Companion2Text.Get(), HireButton2.Get(), ButtonText2.Get(),
          GainSlot2.Get(),     GetGainButton2.Get(), Companion2.Get(),  Companion2Wait.Get()};
}

Companion* CompanionManager::CompanionAt(GameSession& session, int32_t id) {
  const std::vector<Companion*> companions = PlayerData::GetCompanions(session);
  // The sign is tested before the cast, so a negative id gives nullptr like one past the end.
  return id >= 0 && static_cast<size_t>(id) < companions.size() ? companions[static_cast<size_t>(id)] : nullptr;
}

// Ends with a line break, because callers append the time or the offer straight after it.
std::string CompanionManager::Title(const Companion& companion) {
  return engine::ReplaceAll(Translation("Companion" + std::string(EnumName(companion.City.Element))), "{TIER}",
                                  std::to_string(companion.Tier)) +
         "\n";
}

// Draws one companion from its state alone. IsDone swaps the panel for the waiting view; otherwise
// StartTimestamp chooses: -1 is an offer, 0 a companion back with its gain, and any other value a
// mission. The gain slot and both buttons are hidden first, so each branch has only to show what
// belongs to it.
void CompanionManager::UpdateCompanion(const Companion& companion, int32_t id) {
  GameSession& session = GameSession::Of(GetWorld());
  const Place place = PlaceAt(id);
  if (place.Slot) ShowPortrait(session, *place.Slot, companion);
  Show(place.Panel, !companion.IsDone);
  Show(place.Wait, companion.IsDone);
  Show(place.GainSlot, false);
  Show(place.GetGainButton, false);
  Show(place.HireButton, false);
  if (companion.IsDone) return;

  const std::string title = Title(companion);
  if (companion.StartTimestamp == -1) {
    // The offer shows a span instead of the exact number: a range from 5 to 9 reads "5-9". The
    // exact NbRessources appears only once the companion is back.
    const Tavern::ResourceRange range = Tavern::ShownRange(session, companion, static_cast<size_t>(id));
    Write(place.Text, title + Translation("CompanionTime") + Utils::GetTimeFromSeconds(companion.Time) + "\n" +
                          Translation("CompanionNbResources") + std::to_string(range.Below) + "-" +
                          std::to_string(range.Above));
    Show(place.HireButton, true);
    Write(place.ButtonText, Translation("Hire") + " (" + Translation("Token") + " T" + std::to_string(companion.Tier) +
                                ")");
  } else if (companion.StartTimestamp == 0) {
    // The gain slot replaces the text, so the line is emptied.
    Write(place.Text, "");
    if (place.GainSlot)
      ShowInformationSlot(session, *place.GainSlot,
                          ItemDatabase::GetItemByName(session.Catalogue(), Tavern::GainName(companion)),
                          std::to_string(companion.NbRessources));
    Show(place.GetGainButton, true);
  } else {
    ShowMission(companion, id, Utils::GetTimestamp());
  }
}

void CompanionManager::ShowMission(const Companion& companion, int32_t id, int32_t now) {
  // With a Time of 10800 and 10790 seconds left, the text counts down from 10790 while the bar
  // gets both numbers to work out the share done.
  const int32_t left = Tavern::TimeLeft(companion, now);
  engine::GameObject* text = PlaceAt(id).Text;
  Write(text, Title(companion) + Translation("ReturnIn") + Utils::GetTimeFromSeconds(left));
  // The bar belongs to the text object, so a place without one shows no bar.
  if (text) ProgressBar::On(*text, ProgressBar::TimerHeight).Show(ProgressBar::Done(companion.Time, left));
}

// Renewal is tested before mission ends, since it replaces the companions whose missions would be
// ended. The countdown is written before ResetFlag is tested, so it keeps running while a reload
// is pending.
void CompanionManager::Update() {
  GameSession& session = GameSession::Of(GetWorld());
  if (!Ready) return;
  // One reading of the clock serves the whole frame, so the countdown, the mission ends and the
  // bars agree with each other.
  const int32_t now = Utils::GetTimestamp();
  const int32_t renewalLeft = Tavern::RenewalSecondsLeft(session, now);
  Write(ResetText, Translation("CompanionReset") + Utils::GetTimeFromSeconds(renewalLeft));
  if (ResetFlag) return;
  if (renewalLeft <= 0) {
    ResetFlag = true;
    Tavern::ResetCompanions(session);
    Reload();
    return;
  }
  // A mission that has ended needs the gain slot and its button instead of the bar, hence a full
  // reload.
  if (Tavern::EndMissions(session, now)) {
    Reload();
    return;
  }
  // Only text and bar change from frame to frame, so offers and collected places are left alone.
  for (int32_t id : {0, 1})
    if (const Companion* companion = CompanionAt(session, id); companion && Tavern::IsOnMission(*companion))
      ShowMission(*companion, id, now);
}

// An empty place, or a hire that Tavern turns down, leaves the screen as it is.
void CompanionManager::OnClickHireCompanion(int32_t id) {
  GameSession& session = GameSession::Of(GetWorld());
  Companion* companion = CompanionAt(session, id);
  if (!companion || !Tavern::Hire(session, *companion)) return;
  // Brings the map's loader up to date now instead of at the follower's next check, up to a second
  // later.
  CompanionLoaderFollower::Refresh(session);
  Reload();
}

void CompanionManager::OnClickResetCompanions() {
  GameSession& session = GameSession::Of(GetWorld());
  // A renewal that was not bought changes nothing, so there is nothing to reload.
  if (Tavern::BuyRenewal(session)) Reload();
}

// Follows the hire: Tavern changes the record first, and only a success reloads the screen and
// refreshes the loader.
void CompanionManager::OnClickGetGain(int32_t id) {
  GameSession& session = GameSession::Of(GetWorld());
  Companion* companion = CompanionAt(session, id);
  if (!companion || !Tavern::CollectGain(session, *companion)) return;
  Reload();
  CompanionLoaderFollower::Refresh(session);
}

void CompanionManager::Reload() {
  GameSession& session = GameSession::Of(GetWorld());
  ResetFlag = true;  // one reload is enough: the next screen starts afresh
  session.Services().LoadSceneHelper(SceneName);
}

}  // namespace game
