/*
 * Runs the tavern's companions from offer to reward, with StartTimestamp as their state. At -1 a
 * companion is at the tavern; Hire takes a token and stores the time of departure; EndMissions
 * sets 0 once the time is up; CollectGain pays the reward and goes back to -1 with IsDone set,
 * which bars another hire. ResetCompanions then clears the -1 entries of the current city and
 * fills the free places with new offers. Refusals the player can act on are shown through
 * ShowMessage, while missing data goes to the error log.
 */
#include "game/companions/tavern.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "engine/platform/error_log.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/item_database.h"
#include "game/core/sound_cues.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"

namespace game {

namespace {

void ShowMessage(GameSession& session, const std::string& text) {
  SoundCues::Play(SoundCues::Refuse);
  session.Services().ShowInfoPanel(InfoPanelRequest::Message(text));
}

}  // namespace

SpecializationTypes Tavern::CitySpecialization(Elements cityElement) {
  switch (cityElement) {
    case Elements::Earth: return SpecializationTypes::Wood;
    case Elements::Lightning: return SpecializationTypes::Leather;
    // Every element other than Earth and Lightning falls to minerals, so a newly added element
    // would do so too.
    default: return SpecializationTypes::Mineral;
  }
}

ItemSubtypes Tavern::CityResourceKind(Elements cityElement) {
  return *ConvertByName<ItemSubtypes>(CitySpecialization(cityElement));
}

std::string Tavern::PictureKey(int32_t tier, Elements cityElement) {
  // Tier 2 in an Earth city gives "T2_EARTH"; TokenName builds on it, so changing this form also
  // changes which catalogue item Hire looks for.
  return "T" + std::to_string(tier) + "_" + base::AsciiUpperCase(EnumName(cityElement));
}

std::string Tavern::TokenName(int32_t tier, Elements cityElement) { return PictureKey(tier, cityElement) + "_COMPANION"; }

std::string Tavern::GainName(const Companion& companion) {
  return "T" + std::to_string(companion.Tier) + "_" + base::AsciiUpperCase(EnumName(companion.ItemSubtype)) + "_BASE";
}

int32_t Tavern::TimeLeft(const Companion& companion, int32_t now) {
  // Seconds until the return, zero or negative once it is due: 10800 seconds begun at 1000 leave
  // 7200 at 4600. The result means something only while StartTimestamp holds a departure time, so
  // callers test IsOnMission first.
  return companion.Time + companion.StartTimestamp - now;
}

bool Tavern::IsMissionUnderWay(const Companion& companion, int32_t now) {
  return IsOnMission(companion) && TimeLeft(companion, now) > 0;
}

int32_t Tavern::RenewalSecondsLeft(GameSession& session, int32_t now) {
  // Goes to zero and below when the renewal is due; it only reports, and the caller has to run
  // ResetCompanions.
  return session.Record().LastTavernResetTimestamp + SecondsEveryReset - now;
}

bool Tavern::UpdateUnlock(GameSession& session) {
  Player& player = session.Record();
  // The peak is raised before it is compared, and it never falls, so a tavern once unlocked stays
  // so when the player takes equipment off.
  player.MaxPowerReached = std::max(player.MaxPowerReached, PlayerData::GetTotalPowerEquiped(session));
  return player.MaxPowerReached >= UnlockPower;
}

Tavern::ResourceRange Tavern::ShownRange(GameSession& session, const Companion& companion, size_t offerIndex) {
  // A small fixed mix (64-bit FNV-1a) of what makes the offer this offer; no state to save or to lose.
  uint64_t mix = 1469598103934665603ull;
  // The same offer gives the same range at each call, provided offerIndex is the same. The time of
  // the last renewal is mixed in, so a renewal can also change the range of a companion that was
  // kept.
  for (int64_t part :
       {int64_t{session.Record().LastTavernResetTimestamp}, int64_t{companion.City.Id}, int64_t{companion.Tier},
        int64_t{companion.Time}, int64_t{companion.NbRessources}, static_cast<int64_t>(offerIndex)}) {
    for (int shift = 0; shift < 64; shift += 8) {
      mix ^= static_cast<uint64_t>(part >> shift) & 0xFF;
      mix *= 1099511628211ull;
    }
  }
  // Two separate base-3 digits of the mix set the distances, each 1 to 3, so the true amount lies
  // strictly inside the range. For 7 resources with digits 2 and 0 the range is 4 to 8.
  return {companion.NbRessources - 1 - static_cast<int32_t>(mix % 3),
          companion.NbRessources + 1 + static_cast<int32_t>((mix / 3) % 3)};
}

void Tavern::ResetCompanions(GameSession& session) {
  Player& player = session.Record();
  if (!player.CurrentCity) {
    engine::ErrorLog::Write("Tavern::ResetCompanions: the token stands on no city, so no tavern renews");
    return;
  }
  const City city = *player.CurrentCity;
  // Offers and collected companions of this city both stand at -1 and go; those away or waiting
  // with their gain stay. Companion pointers fetched earlier must be fetched again after this.
  std::erase_if(player.Companions,
                [&](const Companion& companion) { return companion.City.Id == city.Id && companion.StartTimestamp == -1; });
  // Whatever a saved record holds, the city ends with two companions: the screen shows exactly two places.
  const int32_t kept = static_cast<int32_t>(PlayerData::GetCompanions(session).size());
  const SpecializationTypes specialization = CitySpecialization(city.Element);
  // At least 1, so that the draw below has a valid range even when the specialization has no tier
  // yet.
  const int32_t topTier = std::max(1, PlayerData::GetSpecializationTier(session, specialization));
  // Makes only as many as are missing: one kept gives one new offer, and two or more kept give
  // none.
  for (int32_t made = kept; made < OffersPerCity; ++made) {
    const int32_t tier = Utils::RandomNumber(1, topTier);
    const int32_t time = 3600 * Utils::RandomNumber(3, 6);
    const int32_t nbRessources = Utils::RandomNumber(5, 10);
    player.Companions.emplace_back(tier, CityResourceKind(city.Element), time, nbRessources, city);
  }
  // Set only after a real renewal; the early return leaves the old time, so the renewal stays due.
  player.LastTavernResetTimestamp = Utils::GetTimestamp();
}

bool Tavern::BuyRenewal(GameSession& session) {
  Player& player = session.Record();
  if (player.Crowns < RenewalCost) {
    ShowMessage(session, Translation("NoMoney"));
    return false;
  }
  const std::vector<Companion*> companions = PlayerData::GetCompanions(session);
  // With all places taken and nobody at -1, a renewal would remove and add nothing, so it is
  // refused before any crowns are taken. A collected companion stands at -1 and does not block the
  // purchase.
  const bool allAway = companions.size() >= OffersPerCity &&
                       std::none_of(companions.begin(), companions.end(),
                                    [](const Companion* companion) { return companion->StartTimestamp == -1; });
  if (allAway) {
    ShowMessage(session, Translation("CompanionAllAway"));
    return false;
  }
  PlayerData::UpdateCrowns(session, false, RenewalCost);
  ResetCompanions(session);
  return true;
}

bool Tavern::Hire(GameSession& session, Companion& companion) {
  if (companion.StartTimestamp != -1 || companion.IsDone) return false;  // already hired or collected
  const std::optional<Item> token =
      ItemDatabase::GetItemByName(session.Catalogue(), TokenName(companion.Tier, companion.City.Element));
  // A token name absent from the catalogue ends in the same refusal as having no token. The name
  // comes from the companion's own city, not from where the player stands.
  ItemData* held = token ? Chest::GetItemData(session, *token) : nullptr;
  if (!held || held->Nb < 1) {
    ShowMessage(session, Translation("NoCompanionToken"));
    return false;
  }
  Chest::DoRemoveItem(session, held, 1);
  companion.StartTimestamp = Utils::GetTimestamp();
  return true;
}

bool Tavern::EndMissions(GameSession& session, int32_t now) {
  bool ended = false;
  for (Companion* companion : PlayerData::GetCompanions(session)) {
    // The exact counterpart of IsMissionUnderWay: at 0 seconds left the mission is over. Setting 0
    // marks the gain as waiting, and the sound below plays once however many return together.
    if (IsOnMission(*companion) && TimeLeft(*companion, now) <= 0) {
      companion->StartTimestamp = 0;
      ended = true;
    }
  }
  if (ended) SoundCues::Play(SoundCues::CompanionBack);
  return ended;
}

bool Tavern::CollectGain(GameSession& session, Companion& companion) {
  if (companion.StartTimestamp != 0) return false;  // not back yet, or already collected
  const std::string gainName = GainName(companion);
  const std::optional<Item> gain = ItemDatabase::GetItemByName(session.Catalogue(), gainName);
  // Both this failure and a full chest leave StartTimestamp at 0, so the gain is not lost and can
  // be collected later.
  if (!gain) {
    engine::ErrorLog::Write("Tavern::CollectGain: the catalogue has no item named \"" + gainName + "\"");
    return false;
  }
  if (Chest::IsChestFull(session, *gain)) {
    ShowMessage(session, Translation("CompanionGainNoRoom") + " " + std::to_string(companion.NbRessources) + " " +
                             Translation(EnumName(gain->Subtype)) + " T" + std::to_string(gain->Tier));
    return false;
  }
  companion.StartTimestamp = -1;
  companion.IsDone = true;
  Chest::AddItem(session, *gain, companion.NbRessources, 0, std::nullopt, 0);
  return true;
}

}  // namespace game
