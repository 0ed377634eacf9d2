/*
 * Writes the state of the session's tavern companions as one JSON object: values for the player as
 * a whole, then an array with an entry for each companion PlayerData returns. The clock is read
 * once at the start, so the renewal time and the mission times are measured from the same moment.
 */
#include "game/ui/companions/companion_dump.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "game/companions/tavern.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/progression/player_data.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

// The order of the tests matters: a companion that is done is "collected" whatever its
// StartTimestamp. Otherwise -1 means offered and 0 means back, and any other value is taken as the
// start of a mission.
const char* StateOf(const Companion& companion) {
  if (companion.IsDone) return "collected";
  if (companion.StartTimestamp == -1) return "offered";
  if (companion.StartTimestamp == 0) return "back";
  return "mission";
}

}  // namespace

std::string DumpCompanions(GameSession& session) {
  const Player& player = session.Record();
  const int32_t now = Utils::GetTimestamp();
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
  out.StartObject();
  out.Key("city");
  if (player.CurrentCity) {
    out.Int(player.CurrentCity->Id);
  } else {
    // Without a current city the key is still written, with null, so the object keeps the same
    // keys.
    out.Null();
  }
  out.Key("locked");
  // A power exactly equal to UnlockPower counts as unlocked.
  out.Bool(player.MaxPowerReached < Tavern::UnlockPower);
  out.Key("maxPowerReached");
  out.Int(player.MaxPowerReached);
  out.Key("renewalIn");
  out.Int(Tavern::RenewalSecondsLeft(session, now));
  out.Key("companions");
  out.StartArray();
  for (const Companion* companion : PlayerData::GetCompanions(session)) {
    out.StartObject();
    out.Key("tier");
    out.Int(companion->Tier);
    out.Key("kind");
    // The std::string supplies the terminating null that this overload of String needs, and it
    // lives until the call has written the text to the buffer.
    out.String(std::string(EnumName(companion->ItemSubtype)).c_str());
    out.Key("time");
    out.Int(companion->Time);
    out.Key("nbRessources");
    out.Int(companion->NbRessources);
    out.Key("state");
    out.String(StateOf(*companion));
    // Only companions on a mission have a timeLeft key, and Tavern decides that here, not the
    // state text above; a change to either test must keep the two in agreement.
    if (Tavern::IsOnMission(*companion)) {
      out.Key("timeLeft");
      out.Int(Tavern::TimeLeft(*companion, now));
    }
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  return buffer.GetString();
}

}  // namespace game
