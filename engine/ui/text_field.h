// A one-line text field the player types into: a press gives it the focus (and asks the platform for text
// entry, see TextInputHost) and puts the caret between the characters nearest the finger, a drag selects from
// there, typed or pasted text replaces the selection at the caret, copy and cut go through the platform's
// clipboard, and Return or a tap elsewhere ends the editing. The field shows its content (bullets for a
// Password field, which is never copied) through the Text of its TextObject; while it has the focus a
// highlight lies behind the selected characters and a blinking caret bar between two characters (both drawn
// by an object it adds before TextObject, placed by TextMeasure about the text's middle line).
// PlaceholderObject shows while the field is empty. What the field holds is never read as rich text. A text
// longer than the field slides left while it is edited, so the caret stays in view (the field's rect clips
// what it holds, see DrawList); it shows from its start again once the editing ends.
//
// Positions (Caret, Anchor) are byte offsets into Value() that always fall between whole UTF-8 characters;
// the selection is the span between them. At most one field has the focus. Main thread only.
#pragma once

#include <cstddef>
#include <optional>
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

class TextField : public Selectable, public PointerHandler, public DragHandler {
 public:
  static constexpr const char* PasswordMark = "\u2022";
  static constexpr const char* SelectionColour = "#3F7FD066";
  static constexpr float CaretWidth = 3;
  static constexpr float MarkHeightEm = 1.3f;  // the highlight's and the caret's height, in the text's size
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
  // Puts the selection on the platform's clipboard (false, and nothing, without a selection, for a Password
  // field or without a platform); Cut also removes what it copied.
  bool Copy();
  void Cut();

  // The byte offset of the character boundary drawn nearest to screen x; the end without a TextObject.
  size_t BoundaryNear(float x) const;

  // A press focuses the field and puts the caret under the finger; a drag moves the caret, the anchor staying.
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;
  void OnEnable() override { Redraw(); }
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ReplaceSelection(std::string_view text);
  void Changed();
  void Redraw();
  // The content as drawn: the typed text, or one bullet a character.
  std::string Drawn() const;
  // The x of every character boundary of Drawn() as the front end draws it; none without a TextObject.
  std::vector<float> Edges() const;
  // Slides TextObject so the caret lies inside where it stands unscrolled; gives every character boundary's
  // distance from the text's left while the field is edited (none otherwise), measured once for the marks.
  std::vector<float> FollowCaret();
  // Lays the highlight behind the selection and the caret bar at the caret (offsets: from FollowCaret), or
  // hides them.
  void PlaceMarks(const std::vector<float>& offsets);

  std::string Content;
  size_t CaretAt = 0;
  size_t AnchorAt = 0;
  bool CaretShown = true;
  double BlinkStart = 0;
  Handle<GameObject> Marks;  // holds the highlight and the caret bar, drawn just before TextObject
  std::optional<float> HomeX;  // TextObject's own x, taken at the first redraw
  float Scroll = 0;            // how far TextObject stands left of it
};

}  // namespace engine
