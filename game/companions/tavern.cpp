#include "game/companions/tavern.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "engine/platform/error_log.h"
#include "game/core/game_services.h"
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

void ShowMessage(const std::string& text) {
  SoundCues::Play(SoundCues::Refuse);
  GameServices::Current().ShowInfoPanel(InfoPanelRequest::Message(text));
}

}  // namespace

SpecializationTypes Tavern::CitySpecialization(Elements cityElement) {
  switch (cityElement) {
    case Elements::Earth: return SpecializationTypes::Wood;
    case Elements::Lightning: return SpecializationTypes::Leather;
    default: return SpecializationTypes::Mineral;
  }
}

ItemSubtypes Tavern::CityResourceKind(Elements cityElement) {
  return *ConvertByName<ItemSubtypes>(CitySpecialization(cityElement));
}

std::string Tavern::PictureKey(int32_t tier, Elements cityElement) {
  return "T" + std::to_string(tier) + "_" + base::AsciiUpperCase(EnumName(cityElement));
}

std::string Tavern::TokenName(int32_t tier, Elements cityElement) { return PictureKey(tier, cityElement) + "_COMPANION"; }

std::string Tavern::GainName(const Companion& companion) {
  return "T" + std::to_string(companion.Tier) + "_" + base::AsciiUpperCase(EnumName(companion.ItemSubtype)) + "_BASE";
}

int32_t Tavern::TimeLeft(const Companion& companion, int32_t now) {
  return companion.Time + companion.StartTimestamp - now;
}

bool Tavern::IsMissionUnderWay(const Companion& companion, int32_t now) {
  return IsOnMission(companion) && TimeLeft(companion, now) > 0;
}

int32_t Tavern::RenewalSecondsLeft(int32_t now) {
  return Player::Instance().LastTavernResetTimestamp + SecondsEveryReset - now;
}

bool Tavern::UpdateUnlock() {
  Player& player = Player::Instance();
  player.MaxPowerReached = std::max(player.MaxPowerReached, PlayerData::GetTotalPowerEquiped());
  return player.MaxPowerReached >= UnlockPower;
}

Tavern::ResourceRange Tavern::ShownRange(const Companion& companion, size_t offerIndex) {
  // A small fixed mix (64-bit FNV-1a) of what makes the offer this offer; no state to save or to lose.
  uint64_t mix = 1469598103934665603ull;
  for (int64_t part : {int64_t{Player::Instance().LastTavernResetTimestamp}, int64_t{companion.City.Id},
                       int64_t{companion.Tier}, int64_t{companion.Time}, int64_t{companion.NbRessources},
                       static_cast<int64_t>(offerIndex)}) {
    for (int shift = 0; shift < 64; shift += 8) {
      mix ^= static_cast<uint64_t>(part >> shift) & 0xFF;
      mix *= 1099511628211ull;
    }
  }
  return {companion.NbRessources - 1 - static_cast<int32_t>(mix % 3),
          companion.NbRessources + 1 + static_cast<int32_t>((mix / 3) % 3)};
}

void Tavern::ResetCompanions() {
  Player& player = Player::Instance();
  if (!player.CurrentCity) {
    engine::ErrorLog::Write("Tavern::ResetCompanions: the token stands on no city, so no tavern renews");
    return;
  }
  const City city = *player.CurrentCity;
  std::erase_if(player.Companions,
                [&](const Companion& companion) { return companion.City.Id == city.Id && companion.StartTimestamp == -1; });
  // Whatever a saved record holds, the city ends with two companions: the screen shows exactly two places.
  const int32_t kept = static_cast<int32_t>(PlayerData::GetCompanions().size());
  const SpecializationTypes specialization = CitySpecialization(city.Element);
  const int32_t topTier = std::max(1, PlayerData::GetSpecializationTier(specialization));
  for (int32_t made = kept; made < OffersPerCity; ++made) {
    const int32_t tier = Utils::RandomNumber(1, topTier);
    const int32_t time = 3600 * Utils::RandomNumber(3, 6);
    const int32_t nbRessources = Utils::RandomNumber(5, 10);
    player.Companions.emplace_back(tier, CityResourceKind(city.Element), time, nbRessources, city);
  }
  player.LastTavernResetTimestamp = Utils::GetTimestamp();
}

bool Tavern::BuyRenewal() {
  Player& player = Player::Instance();
  if (player.Crowns < RenewalCost) {
    ShowMessage(Translation("NoMoney"));
    return false;
  }
  const std::vector<Companion*> companions = PlayerData::GetCompanions();
  const bool allAway = companions.size() >= OffersPerCity &&
                       std::none_of(companions.begin(), companions.end(),
                                    [](const Companion* companion) { return companion->StartTimestamp == -1; });
  if (allAway) {
    ShowMessage(Translation("CompanionAllAway"));
    return false;
  }
  PlayerData::UpdateCrowns(false, RenewalCost);
  ResetCompanions();
  return true;
}

bool Tavern::Hire(Companion& companion) {
  if (companion.StartTimestamp != -1 || companion.IsDone) return false;  // already hired or collected
  const std::optional<Item> token = ItemDatabase::GetItemByName(TokenName(companion.Tier, companion.City.Element));
  ItemData* held = token ? Chest::GetItemData(*token) : nullptr;
  if (!held || held->Nb < 1) {
    ShowMessage(Translation("NoCompanionToken"));
    return false;
  }
  Chest::DoRemoveItem(held, 1);
  companion.StartTimestamp = Utils::GetTimestamp();
  return true;
}

bool Tavern::EndMissions(int32_t now) {
  bool ended = false;
  for (Companion* companion : PlayerData::GetCompanions()) {
    if (IsOnMission(*companion) && TimeLeft(*companion, now) <= 0) {
      companion->StartTimestamp = 0;
      ended = true;
    }
  }
  if (ended) SoundCues::Play(SoundCues::CompanionBack);
  return ended;
}

bool Tavern::CollectGain(Companion& companion) {
  if (companion.StartTimestamp != 0) return false;  // not back yet, or already collected
  const std::string gainName = GainName(companion);
  const std::optional<Item> gain = ItemDatabase::GetItemByName(gainName);
  if (!gain) {
    engine::ErrorLog::Write("Tavern::CollectGain: the catalogue has no item named \"" + gainName + "\"");
    return false;
  }
  if (Chest::IsChestFull(*gain)) {
    ShowMessage(Translation("CompanionGainNoRoom") + " " + std::to_string(companion.NbRessources) + " " +
                Translation(EnumName(gain->Subtype)) + " T" + std::to_string(gain->Tier));
    return false;
  }
  companion.StartTimestamp = -1;
  companion.IsDone = true;
  Chest::AddItem(*gain, companion.NbRessources, 0, std::nullopt, 0);
  return true;
}

}  // namespace game
