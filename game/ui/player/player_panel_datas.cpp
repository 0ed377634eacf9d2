/*
 * Fills the player screen from the session's record: the total power in the title, the equipped
 * items in their slots and one progress bar per specialization. Awake registers the panel in
 * ScreenHandles, builds it and then reports the quest step; OnDestroy takes the registration back.
 * Build writes a snapshot and nothing here watches the record, so a later change shows only after
 * another Build.
 */
#include "game/ui/player/player_panel_datas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/platform/error_log.h"
#include "engine/platform/localization_table.h"
#include "engine/ui/image.h"
#include "game/core/game_services.h"
#include "game/core/game_session.h"
#include "game/core/global_datas.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_slot.h"
#include "game/ui/player/experience_bar.h"
#include "game/ui/scene_object.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

// The bounds a stored tier is clamped to before it is used as a key. XpNeededPerSpecializationTier
// must hold every tier in this range, and the log message in ShowSpecializations spells the range
// out as text, so change them together.
constexpr int32_t FirstTier = 1;
constexpr int32_t LastTier = 6;

// Tenths of a percent rounded to the nearest, exact halves to the even neighbour, worked out here rather than
// by the FPU's rounding mode.
double RoundToTenthHalfEven(double value) {
  const double scaled = value * 10.0;
  const double below = std::floor(scaled);
  const double fraction = scaled - below;
  // An exact half goes up only from an odd neighbour: 12.25 scales to 122.5 and stays at 12.2,
  // while 12.75 scales to 127.5 and becomes 12.8.
  const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0);
  return (up ? below + 1.0 : below) / 10.0;
}

// Without a localization table the answer is false, so PercentText falls back to the point and the
// unspaced sign.
bool IsFrench() {
  const engine::LocalizationTable* table = engine::LocalizationTable::Current();
  return table && table->CurrentLanguage() == "French";
}

void SetPicture(const engine::Handle<engine::GameObject>& object, const std::optional<engine::Sprite>& sprite) {
  if (engine::GameObject* target = object.Get())
    if (auto* picture = target->GetComponent<engine::Image>()) picture->SetSprite(sprite);
}

std::optional<engine::Sprite> BarSprite(GameSession& session, int32_t tier) {
  // The tier is the index itself, not the tier minus one: tier 6 needs a list of at least seven
  // sprites. An index outside the list gives nullopt.
  const GlobalDatasComponent* globals = ScreenHandles::Of(session).Globals.Get();
  if (!globals || tier < 0 || static_cast<size_t>(tier) >= globals->BarSprites.size()) return std::nullopt;
  return globals->BarSprites[static_cast<size_t>(tier)];
}

}  // namespace

void PlayerPanelDatas::Awake() {
  GameSession& session = GameSession::Of(GetWorld());
  engine::Handle<PlayerPanelDatas>& shown = ScreenHandles::Of(session).PlayerPanel;
  // Only one panel may be registered. If another one is still alive, this one destroys its own
  // object and returns before registering, building or reporting the quest step; a handle whose
  // panel is gone yields null and is simply replaced.
  if (PlayerPanelDatas* other = shown.Get(); other && other != this) {
    Owner().Destroy();
    return;
  }
  shown = HandleOf(*this);
  Build();
  session.Services().ValidQuestStep(PlayerQuestStep);
}

void PlayerPanelDatas::OnDestroy() {
  ScreenHandles* handles = ScreenHandles::Find(GetWorld());
  // The comparison matters for a rejected duplicate: its destruction must not clear the handle of
  // the panel that stays.
  if (handles && handles->PlayerPanel.Get() == this) handles->PlayerPanel = nullptr;
}

void PlayerPanelDatas::Build() {
  GameSession& session = GameSession::Of(GetWorld());
  SetText(TitleText, Translation("Power") + " \n " + std::to_string(PlayerData::GetTotalPowerEquiped(session)));
  ShowEquipment();
  ShowSpecializations();
}

// Only slots with an equipped entry are written; the others keep what they already show. If two
// entries share a type, the later one overwrites the earlier.
void PlayerPanelDatas::ShowEquipment() {
  GameSession& session = GameSession::Of(GetWorld());
  for (const ItemData* entry : Chest::GetEquippedItems(session, false)) {
    const engine::Handle<engine::GameObject>* slot = nullptr;
    switch (entry->Item.Type) {
      case ItemTypes::Armor: slot = &ArmorSlot; break;
      case ItemTypes::Boots: slot = &BootsSlot; break;
      case ItemTypes::Gloves: slot = &GlovesSlot; break;
      case ItemTypes::Helmet: slot = &HelmetSlot; break;
      case ItemTypes::Shoulders: slot = &ShouldersSlot; break;
      case ItemTypes::Weapon: slot = &WeaponSlot; break;
      case ItemTypes::Tool: slot = &ToolSlot; break;
      // This continues the for loop, not the switch, so slot is never null below; types without a
      // place on this screen are skipped.
      default: continue;
    }
    engine::GameObject* place = slot->Get();
    if (!place) continue;
    // A tool shows its wear, such as "37/50", and everything else its power, such as "120P".
    const std::string text = entry->Item.Type == ItemTypes::Tool
                                 ? std::to_string(entry->Durability) + "/" + std::to_string(entry->Item.MaxDurability)
                                 : std::to_string(entry->Power) + "P";
    ItemSlot::UpdateItemSlot(session, *place, entry->Item, entry, text, ItemDatabase::GetSprite(entry->Item, false),
                             Utils::GetItemEnchantColor(entry));
  }
}

void PlayerPanelDatas::ShowSpecializations() {
  GameSession& session = GameSession::Of(GetWorld());
  engine::GameObject* content = SpecializationContent.Get();
  if (!content) return;
  const auto& need = GlobalDatas::XpNeededPerSpecializationTier;
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    auto* bar = content->Child(i)->GetComponent<SpecializationDatas>();
    // The child's position is the enum value, so the order of the children in the scene must
    // follow SpecializationTypes. A child without the component still uses up its position, and
    // children past the last value are skipped.
    const std::optional<SpecializationTypes> type = EnumFromValue<SpecializationTypes>(static_cast<int64_t>(i));
    if (!bar || !type) continue;
    SetText(bar->Text, Translation(EnumName(*type)));

    const int32_t storedTier = PlayerData::GetSpecializationTier(session, *type);
    // Clamping comes before the lookup, since need.at has no fallback for an unknown tier. A
    // stored 0 is shown as 1 and a stored 9 as 6; the record itself is not corrected.
    const int32_t tier = std::clamp(storedTier, FirstTier, LastTier);
    if (tier != storedTier)
      engine::ErrorLog::Write("Player screen: the record's tier " + std::to_string(storedTier) + " of " +
                              std::string(EnumName(*type)) + " is outside 1 to 6; it is shown as tier " +
                              std::to_string(tier));
    const float xp = static_cast<float>(PlayerData::GetSpecializationXp(session, *type));
    // With 45 points of 120 needed the fill is 0.375. Points beyond the need stop at 1, which
    // keeps both the slider and the percentage in range.
    const float fill = std::clamp(xp / static_cast<float>(need.at(tier)), 0.0f, 1.0f);

    SetPicture(bar->BarSprite, BarSprite(session, tier));
    // Tier 3 draws sprite 3 over sprite 2. Tier 1 has no tier below, so its background keeps the
    // picture it has.
    if (tier > FirstTier) SetPicture(bar->Background, BarSprite(session, tier - 1));
    SetText(bar->LeftText, "T" + std::to_string(tier));
    SetText(bar->MiddleText, PercentText(fill));
    // The "X" depends on the table having no entry for the next tier, not on LastTier.
    SetText(bar->RightText, need.contains(tier + 1) ? "T" + std::to_string(tier + 1) : "X");
    if (engine::Slider* slider = bar->Bar.Get()) slider->SetValueWithoutNotify(fill);
  }
}

std::string PlayerPanelDatas::PercentText(float fill) {
  // Rounding happens before the whole-number test, so the test sees the value that will be
  // printed. A fill of 0.375 gives "37.5%", or "37,5 %" in French, and 0.5 gives "50%"; 0.9996
  // already rounds up to "100%".
  const double percent = RoundToTenthHalfEven(static_cast<double>(fill * 100.0f));
  char digits[32];
  if (percent == std::floor(percent)) {
    std::snprintf(digits, sizeof digits, "%.0f", percent);
  } else {
    std::snprintf(digits, sizeof digits, "%.1f", percent);
  }
  std::string text = digits;
  if (!IsFrench()) return text + "%";
  std::replace(text.begin(), text.end(), '.', ',');
  return text + " %";  // French sets a space before the sign
}

}  // namespace game
