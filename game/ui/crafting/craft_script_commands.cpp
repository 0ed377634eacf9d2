/*
 * Lets a script choose an item on the craft screen and print what the screen shows. Choosing works
 * through the list slot, the toggle and the dropdowns themselves, so the screen's own handlers do
 * the selecting and redrawing and the commands keep no state. Printing combines the panel as the
 * controller last drew it, the live widgets and the item selected in the session. Both need an
 * open craft screen and report failure by throwing a ScriptError.
 */
#include "game/ui/crafting/craft_script_commands.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "game/core/game_session.h"
#include "game/progression/player_data.h"
#include "game/records/enum_names.h"
#include "game/ui/crafting/craft_screen_controller.h"
#include "game/ui/item_slot.h"
#include "game/ui/screen_handles.h"

namespace game {

namespace {

CraftScreenController& OpenCraftScreen(engine::ScriptRunner& runner, std::string_view command) {
  CraftScreenController* screen = ScreenHandles::Of(runner.Game().Game()).Craft.Get();
  if (!screen) throw engine::ScriptError(std::string(command) + ": the craft screen is not open");
  return *screen;
}

// Matches the option's text, not its position: with the options "1", "2" and "3", level "2" gives
// index 1, which is what SetValue takes. A level that matches none raises an error listing the
// texts on offer.
int LevelOption(const engine::Dropdown& levels, const std::string& level) {
  const std::vector<std::string>& options = levels.Options();
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i] == level) return static_cast<int>(i);
  std::string offered;
  for (const std::string& option : options) offered += (offered.empty() ? "" : ", ") + option;
  throw engine::ScriptError("select-craft: level " + level + " is not offered (levels: " + offered + ")");
}

// The tap comes before the enchantment checks because the panel they look at is the one for the
// item just chosen. An error raised after the tap therefore leaves that item selected.
void SelectCraft(engine::ScriptRunner& runner, const engine::ScriptRunner::Arguments& arguments) {
  if (arguments.size() != 1 && arguments.size() != 3)
    throw engine::ScriptError("select-craft takes NAME, or NAME ELEMENT LEVEL");
  CraftScreenController& screen = OpenCraftScreen(runner, "select-craft");
  engine::GameObject* slot = screen.ListSlot(arguments[0]);
  if (!slot)
    throw engine::ScriptError("select-craft: the craft list (filter " + std::string(EnumName(screen.Filter())) +
                              ") does not show " + arguments[0]);
  slot->GetComponent<ItemSlot>()->OnPointerUp(engine::PointerEvent{});
  if (arguments.size() == 1) return;

  // None is a valid enum name, so it parses and has to be turned away separately; it has no entry
  // in the dropdown.
  const std::optional<Elements> element = EnumFromName<Elements>(arguments[1]);
  if (!element || *element == Elements::None)
    throw engine::ScriptError("select-craft: " + arguments[1] + " is no element (Fire, Ice, Lightning, Earth)");
  if (!screen.EnchantmentPanel || !screen.EnchantmentPanel->ActiveInHierarchy())
    throw engine::ScriptError("select-craft: " + arguments[0] + " cannot be enchanted");
  if (!screen.WithEnchantToggle || !screen.ElementDropdown || !screen.ElementLevelDropdown)
    throw engine::ScriptError("select-craft: the craft panel has no enchantment choice");
  // The toggle, then each dropdown, as the player would pick them; each raises its own handler.
  screen.WithEnchantToggle->SetIsOn(true);
  // The dropdown starts at the first real element, so its index is one below the enum value: value
  // 3 is option 2.
  screen.ElementDropdown->SetValue(static_cast<int>(*element) - 1);
  // The levels are read after the element is set, so they are the ones offered at that point. If
  // the level is missing, the toggle and the element have already changed.
  screen.ElementLevelDropdown->SetValue(LevelOption(*screen.ElementLevelDropdown, arguments[2]));
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void Member(JsonWriter& json, const char* name, std::string_view value) {
  json.Key(name);
  json.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void WriteList(JsonWriter& json, const CraftScreenController& screen) {
  json.Key("list");
  json.StartArray();
  if (screen.CraftContent)
    for (engine::GameObject* child : screen.CraftContent->Children()) {
      const auto* slot = child->GetComponent<ItemSlot>();
      // Hidden children, children without an ItemSlot and slots holding no item are left out.
      if (!child->ActiveSelf() || !slot || !slot->Item) continue;
      json.StartObject();
      Member(json, "name", slot->Item->Name);
      json.Key("dimmed");
      json.Bool(CraftScreenController::IsDimmed(*child));
      json.EndObject();
    }
  json.EndArray();
}

void WritePanel(JsonWriter& json, const CraftScreenController& screen) {
  const auto& drawn = screen.Drawn();
  // A visible panel is not enough: a recipe must have been drawn too. The early return below
  // relies on this, since everything after it reads through drawn.
  const bool shown = screen.CraftInfoPanel && screen.CraftInfoPanel->ActiveSelf() && drawn;
  json.Key("panelShown");
  json.Bool(shown);
  // The selection lives in the session, so it is written even while the panel is hidden.
  const std::optional<Item>& selected = GameSession::Of(screen.GetWorld()).ItemSelected;
  if (selected) {
    Member(json, "selected", selected->Name);
  } else {
    json.Key("selected");
    json.Null();
  }
  if (!shown) return;
  json.Key("recipe");
  json.StartArray();
  for (const CraftScreenController::DrawnEntry& entry : drawn->Entries) {
    json.StartObject();
    Member(json, "name", entry.Name);
    json.Key("have");
    json.Int(entry.Have);
    json.Key("need");
    json.Int(entry.Need);
    json.Key("short");
    json.Bool(entry.Have < entry.Need);
    json.EndObject();
  }
  json.EndArray();
  json.Key("enchantable");
  json.Bool(screen.EnchantmentPanel && screen.EnchantmentPanel->ActiveSelf());
  json.Key("withoutEnchant");
  json.Bool(screen.WithoutEnchantToggle && screen.WithoutEnchantToggle->IsOn());
  json.Key("withEnchant");
  json.Bool(screen.WithEnchantToggle && screen.WithEnchantToggle->IsOn());
  // Drawn values and widget values are written side by side, so a dropdown that moved without a
  // redraw shows as "element" differing from "elementDropdown".
  const Enchantment chosen = screen.ChosenEnchantment();
  Member(json, "element", EnumName(drawn->Element));
  json.Key("level");
  json.Int(drawn->ElementLevel);
  Member(json, "elementDropdown", EnumName(chosen.Element));
  json.Key("levelDropdown");
  json.Int(chosen.Level);
  json.Key("dropdownsInteractable");
  json.Bool(screen.ElementDropdown && screen.ElementDropdown->Interactable);
  Member(json, "info", screen.InfoLine());
  json.Key("button");
  json.StartObject();
  // A missing button, label or component is tolerated: the text is then empty and "dimmed" is
  // false.
  engine::GameObject* button = screen.CraftButton.Get();
  const engine::GameObject* label = button ? button->Find("Text") : nullptr;
  const auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  Member(json, "text", text ? text->Content() : "");
  const auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
  json.Key("dimmed");
  json.Bool(image && image->Colour.A < 1);
  json.Key("canCraft");
  json.Bool(drawn->CanCraft);
  json.EndObject();
}

// The screen is looked up before anything is written, so a failure prints no partial object. The
// plain Writer adds no line breaks and escapes those inside strings, which keeps the output on one
// line.
void DumpCraft(engine::ScriptRunner& runner, const engine::ScriptRunner::Arguments& arguments) {
  if (!arguments.empty()) throw engine::ScriptError("dump craft takes no argument");
  const CraftScreenController& screen = OpenCraftScreen(runner, "dump craft");
  rapidjson::StringBuffer buffer;
  JsonWriter json(buffer);
  json.StartObject();
  Member(json, "filter", EnumName(screen.Filter()));
  WriteList(json, screen);
  WritePanel(json, screen);
  json.EndObject();
  runner.Out() << buffer.GetString() << "\n";
}

}  // namespace

void AddCraftScriptCommands(engine::ScriptRunner& runner) {
  runner.AddCommand("select-craft", SelectCraft);
  runner.AddCommand("dump craft", DumpCraft);
}

}  // namespace game
