/*
 * Writes the tutorial's state as one JSON object: the player's progress, the book and its buttons,
 * and the marker's target. Screen parts are looked up through ScreenHandles, and one that is
 * absent gives a fixed fallback value. The keys are therefore the same on each call, whatever is
 * on screen.
 */
#include "game/ui/tutorial/tutorial_dump.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/ui/image.h"
#include "game/core/game_session.h"
#include "game/records/player.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/panel_services.h"
#include "game/ui/screen_handles.h"
#include "game/ui/tutorial/quest_marker.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace game {

namespace {

bool AchievementsButtonShown(const ScreenHandles& handles) {
  const GlobalDatasComponent* globals = handles.Globals.Get();
  const engine::GameObject* canvas = globals ? globals->UICanvas.Get() : nullptr;
  const engine::GameObject* button = canvas ? canvas->Find(PanelServices::OpenAchievementsButtonPath) : nullptr;
  // ActiveSelf reads the button's own flag, so hiding a parent does not change the answer.
  return button && button->ActiveSelf();
}

}  // namespace

std::string DumpTutorial(GameSession& session) {
  const Player& player = session.Record();
  const ScreenHandles& handles = ScreenHandles::Of(session);
  const TutorialManager* book = handles.Tutorial.Get();
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
  out.StartObject();
  out.Key("step");
  out.Int(player.TutorialStep);
  out.Key("rewardWaiting");
  out.Bool(player.TutorialReward);
  out.Key("book");
  out.String(book && book->IsBookOpen() ? "open" : "closed");
  out.Key("page");
  // With no book at all, the entry above still says closed and the page reads none.
  out.String(book ? TutorialManager::PageName(book->ShownPage) : "none");
  out.Key("buttons");
  out.StartObject();
  out.Key("book");
  out.Bool(book && book->IsShown(book->OpenButton));
  out.Key("bookOk");
  out.Bool(book && book->ShowsQuestOk());
  out.Key("next");
  out.Bool(book && book->IsShown(book->NextButton));
  out.Key("nextWithStep");
  out.Bool(book && book->IsShown(book->NextButtonWithStep));
  out.Key("achievements");
  out.Bool(AchievementsButtonShown(handles));
  out.EndObject();
  out.Key("marker");
  const QuestMarker* marker = handles.Marker.Get();
  // Null covers both an absent marker and a hidden one, as the marker clears its aim when it has
  // nothing to point at.
  if (marker && marker->Current()) {
    out.String(marker->Current()->Target.c_str());
  } else {
    out.Null();
  }
  out.EndObject();
  // The text belongs to the local buffer; the returned std::string copies it before the buffer
  // goes away.
  return buffer.GetString();
}

}  // namespace game
