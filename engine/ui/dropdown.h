// A choice among text options. A click opens the list of options below it (above it when the screen has no
// room below); the next touch picks the option under it, or only closes the list when it lands elsewhere. A
// list taller than the screen leaves shows what fits, ListMargin off the screen's edges, and scrolls (a drag
// along it, the wheel).
// Picking a different option makes the calls bound in the scene file (Bindings, the field "OnValueChanged"),
// then raises OnValueChanged, with the new index. Caption, when set, shows the chosen option's text.
// One list is open at a time, over every canvas.
#pragma once

#include <string>
#include <vector>

#include "engine/core/call_binding.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class Dropdown : public Selectable, public PointerHandler {
 public:
  Handle<Text> Caption;
  float ItemHeight = 88;
  std::vector<ValueCallBinding<int>> Bindings;
  engine::Event<int> OnValueChanged;

  const std::vector<std::string>& Options() const { return Choices; }
  // Replaces the options; the value is kept within them.
  void SetOptions(std::vector<std::string> options);
  void ClearOptions() { SetOptions({}); }
  int Value() const { return Chosen; }
  // Clamps to the options; raises OnValueChanged when the value changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // Writes the chosen option's text into Caption.
  void RefreshShownValue();

  bool IsExpanded() const;
  void Show();
  void Hide();
  static constexpr float ListMargin = 16;
  // The part of the screen the open list shows its options in.
  ScreenRect ListRect() const;
  // The screen rectangle of option index while the list is open, moved by the list's scroll (it may lie
  // outside ListRect).
  ScreenRect OptionRect(size_t index) const;
  // Scrolls the open list by pixels (positive: towards its last option), within its options.
  void ScrollBy(float pixels);
  float Scroll() const { return Scrolled; }
  // A touch while the list is open: picks the option under point, if any, and closes the list.
  void ChooseAt(Vector2 point);
  // The open list, if any.
  static Dropdown* Expanded();

  void Awake() override { RefreshShownValue(); }
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { Hide(); }

 private:
  int Clamped(int value) const;
  float FullHeight() const { return ItemHeight * static_cast<float>(Choices.size()); }
  std::vector<std::string> Choices;
  int Chosen = 0;
  float Scrolled = 0;
};

}  // namespace engine
