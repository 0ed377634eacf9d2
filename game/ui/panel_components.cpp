/*
 * Ties the names used in layout data to the C++ types, their fields and their button handlers. The
 * strings are the contract with those files: renaming a member here is harmless, while changing
 * its string breaks the layouts that use it.
 */
#include "game/ui/panel_components.h"

#include "engine/core/field_reader.h"
#include "game/records/enum_names.h"
#include "game/ui/dropdown_manager.h"
#include "game/ui/floating_text.h"
#include "game/ui/item_slot.h"
#include "game/ui/loading_circle.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_event_manager.h"

namespace game {

namespace {

void ReadItemType(ItemSlot& slot, const rapidjson::Value& json, engine::LoadContext&) {
  // Checked first because GetString requires a string value in rapidjson.
  if (!json.IsString()) throw engine::FieldError("expected the name of an ItemTypes member");
  const std::optional<ItemTypes> type = EnumFromName<ItemTypes>(json.GetString());
  if (!type) throw engine::FieldError(std::string("'") + json.GetString() + "' names no ItemTypes member");
  // Reached only with a valid name, so a rejected value leaves the slot at its default, All.
  slot.SlotItemType = *type;
}

}  // namespace

void RegisterPanelComponents(engine::ComponentRegistry& registry) {
  registry.Register<ItemSlot>("ItemSlot")
      .Field("Image", &ItemSlot::Image)
      .Field("Text", &ItemSlot::Text)
      .Field("CountBacking", &ItemSlot::CountBacking)
      .Field("TierText", &ItemSlot::TierText)
      .Field("Tier", &ItemSlot::Tier)
      .Field("Border", &ItemSlot::Border)
      .CustomField("SlotItemType", ReadItemType)
      .Field("ForceOnlyInfo", &ItemSlot::ForceOnlyInfo)
      .Field("IsNoInteraction", &ItemSlot::IsNoInteraction);
  // ClosePanel and HideCanvas take the target's path as their argument; the two chest handlers
  // take none.
  registry.Register<PanelManager>("PanelManager")
      .Handler("ShowChestPanel", &PanelManager::ShowChestPanel)
      .Handler("CloseChestPanel", &PanelManager::CloseChestPanel)
      .Handler("ClosePanel", &PanelManager::ClosePanel)
      .Handler("HideCanvas", &PanelManager::HideCanvas);
  registry.Register<UIEventManager>("UIEventManager")
      .Handler("OnClickDisplayInfoPanel", &UIEventManager::OnClickDisplayInfoPanel)
      .Handler("OnClickDropdown", &UIEventManager::OnClickDropdown)
      .Handler("OnClickWithoutEnchant", &UIEventManager::OnClickWithoutEnchant)
      .Handler("OnClickWithEnchant", &UIEventManager::OnClickWithEnchant)
      .Handler("OnClickHarvest", &UIEventManager::OnClickHarvest);
  registry.Register<DropdownManager>("DropdownManager");
  registry.Register<FloatingText>("FloatingText").Field("RiseHeight", &FloatingText::RiseHeight);
  // Needs no fields: the speed is a constant and Awake finds the rectangle it turns.
  registry.Register<LoadingCircle>("LoadingCircle");
}

}  // namespace game
