// A one-line text field the player types into: a tap gives it the focus (and asks the platform for text
// entry, see TextInputHost), typed or pasted text replaces the selection at the caret, and Return or a tap
// elsewhere ends the editing. The field shows itself through the Text of its TextObject: the content (bullets
// for a Password field), the selection in the highlight colour, and a blinking caret while it has the focus;
// PlaceholderObject shows while the field is empty. What the field holds is never read as rich text.
//
// Positions (Caret, Anchor) are byte offsets into Value() that always fall between whole UTF-8 characters;
// the selection is the span between them. At most one field has the focus. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/call_binding.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"

namespace engine {

class TextField : public Selectable, public PointerHandler {
 public:
  static constexpr const char* CaretMark = "|";
  static constexpr const char* PasswordMark = "\u2022";
  static constexpr const char* SelectionColour = "#3F7FD0";
  static constexpr double BlinkSeconds = 0.5;

  Handle<GameObject> TextObject;         // shows the content
  Handle<GameObject> PlaceholderObject;  // shown while the field is empty
  bool Password = false;
  size_t CharacterLimit = 0;  // in characters; 0 for no limit
  std::vector<CallBinding> EndEditBindings;  // run when the editing ends (Return, or the focus leaves)
  Event<const std::string&> OnValueChanged;

  // The field with the focus; none when no field has it.
  static TextField* Focused();

  const std::string& Value() const { return Content; }
  // Replaces the content (not as typing: no change is raised); the caret goes to the end.
  void SetValue(std::string_view value);
  size_t Caret() const { return CaretAt; }
  size_t Anchor() const { return AnchorAt; }
  bool HasSelection() const { return CaretAt != AnchorAt; }

  bool IsFocused() const { return Focused() == this; }
  // Takes the focus (nothing unless interactable and active); the caret goes to the end.
  void Focus();
  // Gives the focus up and runs the end-of-editing calls.
  void EndEdit();

  // --- typing, as the platform delivers it (each does nothing without the focus)
  // Replaces the selection with text; line breaks and other control characters are dropped, invalid UTF-8
  // bytes too, and what would pass CharacterLimit is cut.
  void Insert(std::string_view text);
  void Backspace();
  void DeleteForward();
  // One character left (-1) or right (+1); extend keeps the anchor, so the selection grows.
  void MoveCaret(int direction, bool extend);
  void MoveToEnd(bool toStart, bool extend);
  void SelectAll();
  // Inserts the platform's clipboard text.
  void Paste();

  void OnPointerClick(const PointerEvent&) override { Focus(); }
  void OnEnable() override { Redraw(); }
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ReplaceSelection(std::string_view text);
  void Changed();
  void Redraw();
  std::string Shown(size_t from, size_t to) const;

  std::string Content;
  size_t CaretAt = 0;
  size_t AnchorAt = 0;
  bool CaretShown = true;
  double BlinkStart = 0;
};

}  // namespace engine
