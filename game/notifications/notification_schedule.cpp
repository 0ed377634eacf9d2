/*
 * Turns the timers of a player's record into a list of push notifications. ForPlayer reads the
 * clock once and passes that time and the list through four helpers, for farm plots, dungeon runs,
 * companion missions and action points. Each helper works out when its timers end, skips those
 * that are not running or already over, and appends a key, a due time, a title and a text. The
 * record is only read, so the list can be rebuilt whenever it changes.
 */
#include "game/notifications/notification_schedule.h"

#include <algorithm>
#include <string>

#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/numbers.h"
#include "game/core/utils.h"
#include "game/dungeons/dungeon_manager.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/world/farm_manager.h"

namespace game {

namespace {

std::string ElementName(Elements element) { return std::string(EnumName(element)); }

// The translation key is the element's name followed by "City", so each element needs such an
// entry in the translations.
std::string CityName(const City& city) { return Translation(ElementName(city.Element) + "City"); }

void AddFarmPlots(const ItemCatalogue& catalogue, const Player& player, int64_t now,
                  std::vector<engine::PushNotification>& out) {
  // Counted by index because the plot's place becomes part of its key: the first plot is "farm:0",
  // and it keeps that key whatever is planted there.
  for (size_t index = 0; index < player.FarmDatas.size(); ++index) {
    const FarmData& plot = player.FarmDatas[index];
    if (!plot.Item || plot.StartTimestamp <= 0) continue;
    // The farm's own rule, so the tutorial's quick seed is announced when it really ripens.
    const int64_t due = now + FarmManager::RemainingSeconds(plot);
    if (due <= now) continue;
    const Item& seed = *plot.Item;
    // The text names what will be harvested, so the tier comes from the crop; the seed's own tier
    // stands in when the catalogue gives no crop.
    const std::optional<Item> crop = ItemDatabase::GetBaseItemIdFromSeed(catalogue, seed);
    const std::string cropName =
        Translation(ElementName(plot.City.Element) + "Resource") + " T" + std::to_string(crop ? crop->Tier : seed.Tier);
    out.push_back({"farm:" + std::to_string(index), due, Translation("NotificationCropTitle"),
                   CityName(plot.City) + " : " + cropName});
  }
}

void AddDungeonRuns(const Player& player, int64_t now, std::vector<engine::PushNotification>& out) {
  for (const Dungeon& dungeon : player.Dungeons) {
    if (dungeon.StartTimestamp <= 0) continue;
    // The run ends once no second is left (CheckRunEnd).
    const int64_t due = now + DungeonManager::GetRemainingSeconds(dungeon);
    // With no seconds left, due equals now and the run gets no notification.
    if (due <= now) continue;
    // Keyed by element rather than by place, so two runs of the same element would share a key.
    out.push_back({"dungeon:" + ElementName(dungeon.Element), due, Translation("NotificationDungeonTitle"),
                   Translation(ElementName(dungeon.Element) + "Dungeon") + " : " + Translation("NotificationDungeonText")});
  }
}

void AddCompanionMissions(const Player& player, int64_t now, std::vector<engine::PushNotification>& out) {
  for (size_t index = 0; index < player.Companions.size(); ++index) {
    const Companion& companion = player.Companions[index];
    if (companion.StartTimestamp <= 0) continue;
    // Widened to 64 bits before the addition, so a late start plus a long mission cannot overflow
    // 32 bits.
    const int64_t due = int64_t{companion.StartTimestamp} + companion.Time;
    if (due <= now) continue;
    out.push_back({"companion:" + std::to_string(index), due, Translation("NotificationCompanionTitle"),
                   CityName(companion.City) + " : " + std::to_string(companion.NbRessources) + " " +
                       Translation(std::string(EnumName(companion.ItemSubtype))) + " T" + std::to_string(companion.Tier)});
  }
}

void AddActionPoints(const Player& player, int64_t now, std::vector<engine::PushNotification>& out) {
  // Zero or less means that the points are full or above their maximum, and nothing is announced.
  const int64_t missing = int64_t{player.MaxActionPoints} - player.ActionPoints;
  if (missing <= 0) return;
  // Rounds up to whole hours: 5 missing points at 2 an hour give (5 + 1) / 2 = 3 hours, so due is
  // now + 10800 seconds, while 4 missing points give 2 hours.
  const int64_t hours = (missing + NotificationSchedule::ActionPointsPerHour - 1) / NotificationSchedule::ActionPointsPerHour;
  // The maximum stands on both sides of the slash because the text describes the moment when the
  // points are full again.
  out.push_back({"actionpoints", now + hours * 3600, Translation("NotificationActionPointsTitle"),
                 Translation("NotificationActionPointsText") + " " + std::to_string(player.MaxActionPoints) + "/" +
                     std::to_string(player.MaxActionPoints)});
}

}  // namespace

std::vector<engine::PushNotification> NotificationSchedule::ForPlayer(const ItemCatalogue& catalogue,
                                                                      const Player& player) {
  const int64_t now = Utils::GetTimestamp();
  std::vector<engine::PushNotification> schedule;
  AddFarmPlots(catalogue, player, now, schedule);
  AddDungeonRuns(player, now, schedule);
  AddCompanionMissions(player, now, schedule);
  AddActionPoints(player, now, schedule);
  return schedule;
}

}  // namespace game
