// The rules of a city's tavern: the two companion offers of the current city, their renewal (every 11 hours, or
// at once for 50 crowns), hiring with a token, the mission's clock and collecting the resources brought back.
//
// A companion is an entry of the player's Companions list; the operations that take one expect an entry of
// that list (as handed out by PlayerData::GetCompanions), valid until the list next changes (a renewal). A
// refusal is a translated message in the info panel and changes nothing. No drawing here: the Companion
// screen shows the offers and reloads itself after each change. All static, all on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/records/companion.h"
#include "game/records/enums.h"

namespace game {

class GameSession;

class Tavern {
 public:
  static constexpr int32_t SecondsEveryReset = 39600;  // 11 hours between timed renewals
  static constexpr int32_t RenewalCost = 50;           // crowns for a renewal bought early
  static constexpr int32_t UnlockPower = 600;          // best equipped power that opens the taverns
  static constexpr int32_t OffersPerCity = 2;

  // The specialization of a city's taverns, and so its companions' tier and resource kind: minerals in Fire
  // and Ice cities, wood in Earth cities, leather in Lightning cities.
  static SpecializationTypes CitySpecialization(Elements cityElement);
  static ItemSubtypes CityResourceKind(Elements cityElement);
  // "T2_FIRE": the key of a companion's picture (GlobalDatasComponent::CompanionsSprites).
  static std::string PictureKey(int32_t tier, Elements cityElement);
  // "T2_FIRE_COMPANION": the token that hires a companion of that tier in a city of that element.
  static std::string TokenName(int32_t tier, Elements cityElement);
  // "T2_MINERAL_BASE": the base resource a companion brings back.
  static std::string GainName(const Companion& companion);

  // The "brings back" range an offer shows, around the count it will really bring: 1 to 3 below and 1 to 3
  // above. Drawn from the offer itself (its renewal, city, tier, length and count), so the same offer shows
  // the same range each time the tavern opens, and a renewal draws a new one.
  struct ResourceRange {
    int32_t Below = 0;
    int32_t Above = 0;
  };
  static ResourceRange ShownRange(GameSession& session, const Companion& companion, size_t offerIndex);

  // Seconds until a mission ends (0 or less once it has); only meaningful on a mission.
  static int32_t TimeLeft(const Companion& companion, int32_t now);
  static bool IsOnMission(const Companion& companion) { return companion.StartTimestamp > 0; }
  // On a mission with time left: what the map's companion loader shows.
  static bool IsMissionUnderWay(const Companion& companion, int32_t now);
  // Seconds until the next timed renewal (0 or less once it is due).
  static int32_t RenewalSecondsLeft(GameSession& session, int32_t now);

  // Keeps the best equipped power reached up to date, then tells whether it opens the taverns.
  static bool UpdateUnlock(GameSession& session);

  // Renews the offers of the current city: the offers and the collected companions go, those on a mission or
  // back with their gain stay, and new offers fill the city back to exactly two. Restarts the renewal timer
  // shared by every city. Nothing happens off the cities.
  static void ResetCompanions(GameSession& session);
  // The renewal bought early for RenewalCost crowns. Refused without enough crowns ("NoMoney") and when both
  // companions are away ("CompanionAllAway"), since it would renew nothing. True when renewed.
  static bool BuyRenewal(GameSession& session);
  // Hires an offered companion for one token of its tier and its city's element ("NoCompanionToken" without
  // one); its mission starts now. True when hired.
  static bool Hire(GameSession& session, Companion& companion);
  // Marks the companions of the current city whose mission time has run out as back. True when one was.
  static bool EndMissions(GameSession& session, int32_t now);
  // Collects a companion that is back: its resources go to the chest and it waits for the next renewal.
  // Refused, with a message naming the resources, when the chest has no room for them. True when collected.
  static bool CollectGain(GameSession& session, Companion& companion);
};

}  // namespace game
