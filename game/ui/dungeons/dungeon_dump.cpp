/*
 * Writes the current dungeon's record, the power figures the dungeon rules work out for it and,
 * when a dungeon screen is registered, what that screen shows, as one compact JSON object. The
 * figures are asked for anew on each call and do not depend on the screen, while the screen part
 * is read from its live objects. Without a current dungeon the object holds only a null "dungeon".
 */
#include "game/ui/dungeons/dungeon_dump.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "engine/ui/color.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/core/global_datas.h"
#include "game/dungeons/dungeon_manager.h"
#include "game/progression/player_data.h"
#include "game/records/enum_names.h"
#include "game/ui/dungeons/dungeon_screen.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The length is passed along because a string_view need not end in a null character.
void Member(Writer& out, const char* name, std::string_view text) {
  out.Key(name);
  out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void Member(Writer& out, const char* name, int32_t number) {
  out.Key(name);
  out.Int(number);
}

// One field holds all three states: -1 reads as Idle, 0 as Finished with the result still to be
// taken, and a positive value is the start of a run under way.
const char* RunState(const Dungeon& dungeon) {
  if (dungeon.StartTimestamp < 0) return "Idle";
  return dungeon.StartTimestamp == 0 ? "Finished" : "Running";
}

// Lines already marked for destruction can still be among the children after the rules are
// redrawn, so they are skipped; otherwise old and new lines would be printed together. An empty
// handle gives an empty array.
void Lines(Writer& out, const char* name, const engine::Handle<engine::GameObject>& content) {
  out.Key(name);
  out.StartArray();
  if (const engine::GameObject* holder = content.Get())
    for (const engine::GameObject* line : holder->Children())
      if (!line->IsDestroyRequested())
        if (const auto* text = line->GetComponent<engine::Text>()) out.String(text->PlainText().c_str());
  out.EndArray();
}

void Screen(Writer& out, const DungeonScreen& screen) {
  out.Key("screen");
  out.StartObject();
  Lines(out, "forbidden", screen.ForbiddingContent);
  Lines(out, "enemies", screen.EnnemiesContent);
  out.Key("shown");
  out.StartObject();
  // The table points at the handles instead of copying them. A part counts as shown only if its
  // parents are active too, and a missing object reads as false.
  const std::pair<const char*, const engine::Handle<engine::GameObject>*> parts[] = {
      {"ExplorationButton", &screen.ExplorationButton}, {"FinishButton", &screen.FinishButton},
      {"OkButton", &screen.OkButton},       {"BackText", &screen.BackText},
      {"PrevButton", &screen.PrevButton},   {"NextButton", &screen.NextButton},
      {"ResultPanel", &screen.ResultPanel}};
  for (const auto& [name, handle] : parts) {
    out.Key(name);
    const engine::GameObject* object = handle->Get();
    out.Bool(object && object->ActiveInHierarchy());
  }
  out.EndObject();
  out.EndObject();
}

}  // namespace

std::string DumpDungeon(GameSession& session) {
  rapidjson::StringBuffer buffer;
  Writer out(buffer);
  out.StartObject();
  const Dungeon* dungeon = PlayerData::GetCurrentDungeon(session);
  if (!dungeon) {
    out.Key("dungeon");
    out.Null();
    out.EndObject();
    return buffer.GetString();
  }
  Member(out, "dungeon", EnumName(dungeon->Element));
  Member(out, "floor", dungeon->Floor);
  Member(out, "level", dungeon->Level);
  Member(out, "bestFloor", dungeon->BestFloor);
  Member(out, "bestLevel", dungeon->BestLevel);
  Member(out, "armorForbidden", EnumName(dungeon->ArmorTypeForbidded));
  Member(out, "weaponForbidden", EnumName(dungeon->WeaponTypeForbidded));
  Member(out, "attackType", EnumName(dungeon->AttackType));
  Member(out, "minPower", DungeonManager::GetMinPowerForDungeon(session, *dungeon));
  Member(out, "power", DungeonManager::GetPlayerPowerForDungeon(session, *dungeon));
  Member(out, "totalPower", PlayerData::GetTotalPowerEquiped(session));
  Member(out, "elementBonus", DungeonManager::GetTotalPowerElementBonus(session, *dungeon));
  Member(out, "defenseBonus", DungeonManager::GetTotalPowerDefenseBonus(session, *dungeon));
  // Each call names one forbidden kind and leaves the other empty, so the armor and weapon losses
  // come out separately.
  Member(out, "armorForbiddenPower",
         DungeonManager::GetPowerForbidden(session, EnumName(dungeon->ArmorTypeForbidded), std::nullopt));
  Member(out, "weaponForbiddenPower",
         DungeonManager::GetPowerForbidden(session, std::nullopt, EnumName(dungeon->WeaponTypeForbidded)));
  // The call returns the colour, and the text is read from the session after it, the same order
  // DungeonScreen::Build keeps.
  const Color colour = DungeonManager::GetChanceOfSuccess(session, *dungeon);
  Member(out, "chance", session.ChanceOfSuccess);
  Member(out, "chanceColour", colour.ToHex());
  Member(out, "state", RunState(*dungeon));
  Member(out, "seconds", GlobalDatas::GetSecondsForDungeon(*dungeon));
  // Only a running dungeon is asked for its remaining time. A run past its end but not yet
  // settled, say at -3, is held at 0.
  Member(out, "timeLeft", dungeon->StartTimestamp > 0 ? std::max(DungeonManager::GetRemainingSeconds(*dungeon), 0) : 0);
  if (const DungeonScreen* screen = ScreenHandles::Of(session).Dungeon.Get()) Screen(out, *screen);
  out.EndObject();
  return buffer.GetString();
}

}  // namespace game
