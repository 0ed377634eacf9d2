/*
 * Edits one line of UTF-8 text with a caret, a selection and a sideways scroll. The caret and the
 * anchor are byte offsets into the content, kept on character boundaries, and the selection is
 * what lies between them. Typing, pasting and deleting meet in ReplaceSelection, which changes the
 * content, redraws and then raises OnValueChanged. Redraw puts the text on its object, lets
 * FollowCaret scroll it and passes the measured edges to PlaceMarks. One shared pointer names the
 * field being edited, and the editing methods do nothing on a field without focus.
 */
#include "engine/ui/text_field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/text_scale.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input_host.h"
#include "engine/ui/text_measure.h"

namespace engine {

namespace {

// The field being edited, or null. Focus sets it, and EndEdit and OnDestroy clear it, so it does
// not outlive its field.
TextField* focused = nullptr;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the whole UTF-8 character at the start of text, or 0 when it does not start one.
size_t CharacterLength(std::string_view text) {
  // The text must not be empty here; Typeable checks that before each call.
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte's top bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
  // continuation byte such as 0x80 fits no pattern and gives 0.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 0;
  return length;
}

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  // Each character has one byte that is not a continuation, so counting those counts characters: a
  // two-byte letter adds 1.
  for (char c : text) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

// The text as a field keeps it: whole characters only, no control characters, at most limit characters.
std::string Typeable(std::string_view text, size_t limit) {
  std::string kept;
  size_t characters = 0;
  while (!text.empty() && characters < limit) {
    const size_t length = CharacterLength(text);
    if (length == 0) {
      // Broken input is dropped one byte at a time, so a whole character right after it is still
      // found.
      text.remove_prefix(1);
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // Tabs and line breaks are left out without using up the limit.
    if (length > 1 || (lead >= 0x20 && lead != 0x7F)) {
      kept.append(text.substr(0, length));
      ++characters;
    }
    text.remove_prefix(length);
  }
  return kept;
}

// Steps back over continuation bytes to the start of the character before: in a one-byte letter
// followed by a two-byte one, offset 3 goes to 1.
size_t PreviousBoundary(std::string_view text, size_t at) {
  if (at == 0) return 0;
  do --at;
  while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at])));
  return at;
}

size_t NextBoundary(std::string_view text, size_t at) {
  if (at >= text.size()) return text.size();
  do ++at;
  while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at])));
  return at;
}

}  // namespace

TextField* TextField::Focused() { return focused; }

void TextField::SetValue(std::string_view value) {
  // A limit of 0 means no limit. Setting the value this way does not raise OnValueChanged.
  Content = Typeable(value, CharacterLimit == 0 ? SIZE_MAX : CharacterLimit);
  CaretAt = AnchorAt = Content.size();
  Redraw();
}

void TextField::Focus() {
  if (!Interactable || !IsActiveAndEnabled()) return;
  // The other field ends its edit first, so its end-edit calls run before this one takes the focus
  // and the input host.
  if (focused && focused != this) focused->EndEdit();
  focused = this;
  CaretAt = AnchorAt = Content.size();
  BlinkStart = Time::Seconds();
  CaretShown = true;
  if (TextInputHost* host = TextInputHost::Current()) host->Start(RectGeometry::Bounds(Owner()));
  Redraw();
}

void TextField::EndEdit() {
  if (focused != this) return;
  // Cleared before the redraw and the calls: the field is drawn as no longer edited, and a call
  // that disables it comes back to EndEdit and returns at the check above.
  focused = nullptr;
  AnchorAt = CaretAt;
  if (TextInputHost* host = TextInputHost::Current()) host->Stop();
  Redraw();
  // A call may destroy this field's screen: nothing of it is read after the calls.
  std::vector<CallBinding> calls = EndEditBindings;
  for (const CallBinding& binding : calls)
    if (binding.Call) binding.Call();
}

void TextField::Insert(std::string_view text) {
  if (!IsFocused()) return;
  const size_t from = std::min(CaretAt, AnchorAt);
  const size_t selected = CountCharacters(std::string_view(Content).substr(from, std::max(CaretAt, AnchorAt) - from));
  const size_t remaining = CountCharacters(Content) - selected;
  // The selection is about to go, so its characters free room: with a limit of 10 and 8
  // characters, 3 of them selected, 5 remain and 5 more fit. Longer input is cut to that.
  const size_t room = CharacterLimit == 0 ? SIZE_MAX : (CharacterLimit > remaining ? CharacterLimit - remaining : 0);
  const std::string typed = Typeable(text, room);
  if (typed.empty()) return;  // nothing typeable: the selection stays
  ReplaceSelection(typed);
}

void TextField::Backspace() {
  if (!IsFocused()) return;
  // Without a selection the character before the caret is selected first and then removed like any
  // other. At the start of the text nothing gets selected, so nothing changes and no event is
  // raised.
  if (!HasSelection()) AnchorAt = PreviousBoundary(Content, CaretAt);
  if (HasSelection()) ReplaceSelection("");
}

void TextField::DeleteForward() {
  if (!IsFocused()) return;
  if (!HasSelection()) AnchorAt = NextBoundary(Content, CaretAt);
  if (HasSelection()) ReplaceSelection("");
}

void TextField::MoveCaret(int direction, bool extend) {
  if (!IsFocused()) return;
  if (!extend && HasSelection()) {
    // As in every text editor: the first arrow press collapses the selection to its side.
    CaretAt = AnchorAt = direction < 0 ? std::min(CaretAt, AnchorAt) : std::max(CaretAt, AnchorAt);
  } else {
    // Only the caret moves when extending; the anchor stays as the fixed end of the selection.
    CaretAt = direction < 0 ? PreviousBoundary(Content, CaretAt) : NextBoundary(Content, CaretAt);
    if (!extend) AnchorAt = CaretAt;
  }
  // Restarting the blink puts Update back in the shown half, so the caret does not vanish while it
  // is being moved.
  BlinkStart = Time::Seconds();
  Redraw();
}

void TextField::MoveToEnd(bool toStart, bool extend) {
  if (!IsFocused()) return;
  CaretAt = toStart ? 0 : Content.size();
  if (!extend) AnchorAt = CaretAt;
  BlinkStart = Time::Seconds();
  Redraw();
}

void TextField::SelectAll() {
  if (!IsFocused()) return;
  AnchorAt = 0;
  CaretAt = Content.size();
  Redraw();
}

void TextField::Paste() {
  // Insert filters the clipboard like typed text, so line breaks go and the character limit holds.
  if (TextInputHost* host = TextInputHost::Current()) Insert(host->ClipboardText());
}

bool TextField::Copy() {
  TextInputHost* host = TextInputHost::Current();
  // A password is never put on the clipboard. Cut relies on this false as well, and then leaves
  // the content alone.
  if (!IsFocused() || !HasSelection() || Password || !host) return false;
  const size_t from = std::min(CaretAt, AnchorAt);
  host->SetClipboardText(std::string_view(Content).substr(from, std::max(CaretAt, AnchorAt) - from));
  return true;
}

void TextField::Cut() {
  // Removes the selection only once it is on the clipboard, so without a host no text is lost.
  if (Copy()) ReplaceSelection("");
}

void TextField::OnDisable() { EndEdit(); }

void TextField::OnDestroy() {
  if (focused != this) return;
  // Unlike EndEdit this makes no end-edit calls and redraws nothing, since the field is going
  // away.
  focused = nullptr;
  if (TextInputHost* host = TextInputHost::Current()) host->Stop();
}

void TextField::Update() {
  if (!IsFocused()) return;
  // Even stretches of BlinkSeconds show the caret and odd ones hide it: 2.5 stretches after the
  // start count as 2, so it is shown.
  const bool shown = static_cast<long>((Time::Seconds() - BlinkStart) / BlinkSeconds) % 2 == 0;
  if (shown == CaretShown) return;
  CaretShown = shown;
  Redraw();
}

// Expects text that has been through Typeable or is empty, as it checks neither characters nor
// limit. An empty text deletes the selection.
void TextField::ReplaceSelection(std::string_view text) {
  const size_t from = std::min(CaretAt, AnchorAt);
  const size_t to = std::max(CaretAt, AnchorAt);
  Content.replace(from, to - from, text);
  CaretAt = AnchorAt = from + text.size();
  BlinkStart = Time::Seconds();
  CaretShown = true;
  Changed();
}

void TextField::Changed() {
  // Redrawn before the event, so a listener finds the text object and caret already up to date.
  Redraw();
  OnValueChanged.Invoke(Content);
}

std::string TextField::Drawn() const {
  if (!Password) return Content;
  std::string marks;
  // One mark for each character, not each byte, so the edges measured on the marks still match the
  // characters of the content.
  for (size_t i = 0; i < CountCharacters(Content); ++i) marks += PasswordMark;
  return marks;
}

std::vector<float> TextField::Edges() const {
  const Text* text = TextObject ? TextObject->GetComponent<Text>() : nullptr;
  if (!text) return {};
  const TextRun style{Drawn(), text->Colour, text->Bold, false, text->FontSize};
  return TextMeasure::Edges(style, RectGeometry::Bounds(*TextObject), text->Alignment);
}

size_t TextField::BoundaryNear(float x) const {
  const std::vector<float> edges = Edges();
  // Without edges to compare, as when there is no Text, the caret goes to the end.
  size_t best = Content.size();
  float bestDistance = 0;
  size_t at = 0;
  // Edges and character boundaries advance together, edge i standing before character i. With
  // edges 10, 30 and 50, an x of 38 is 28, 8 and 12 away, so the offset after the first character
  // wins; a tie keeps the earlier one.
  for (size_t i = 0; i < edges.size(); ++i, at = NextBoundary(Content, at)) {
    const float distance = std::abs(edges[i] - x);
    if (i == 0 || distance < bestDistance) {
      best = at;
      bestDistance = distance;
    }
  }
  return best;
}

void TextField::OnPointerDown(const PointerEvent& event) {
  if (!IsFocused()) Focus();
  // Focus refuses a field that is not interactable or not active, and the press then has no
  // effect.
  if (!IsFocused()) return;
  CaretAt = AnchorAt = BoundaryNear(event.Position.X);
  BlinkStart = Time::Seconds();
  CaretShown = true;
  Redraw();
}

void TextField::OnDrag(const PointerEvent& event) {
  if (!IsFocused()) return;
  // The anchor stays where the press put it, so dragging selects from there to the finger.
  CaretAt = BoundaryNear(event.Position.X);
  Redraw();
}

void TextField::Redraw() {
  const bool editing = IsFocused();
  if (PlaceholderObject) PlaceholderObject->SetActive(Content.empty() && !editing);
  Text* text = TextObject ? TextObject->GetComponent<Text>() : nullptr;
  if (!text) return;
  // Typed tags must show as plain characters, and the measured edges must match the characters one
  // for one.
  text->SupportRichText = false;
  text->SetText(Drawn());
  // The scroll comes first, because the marks copy the text's rectangle after it has moved.
  PlaceMarks(FollowCaret());
}

std::vector<float> TextField::FollowCaret() {
  // The resting place is noted once, before the first scroll; later redraws measure from it, so
  // shifts do not add up.
  if (!HomeX) HomeX = TextObject->Rect.Position.X;
  TextObject->Rect.Position.X = *HomeX;  // measured where it stands unscrolled
  if (!IsFocused()) {
    Scroll = 0;
    return {};
  }
  std::vector<float> edges = Edges();
  const ScreenRect view = RectGeometry::Bounds(*TextObject);
  if (!edges.empty()) {
    const size_t caretIndex = CountCharacters(std::string_view(Content).substr(0, CaretAt));
    const float caret = edges[std::min(caretIndex, edges.size() - 1)];
    const float right = view.X + view.Width;
    // Moves just enough to bring the caret into view: with a view from 100 to 300 and the caret at
    // 350, the scroll must lie between 50 and 250, so 0 becomes 50.
    Scroll = std::clamp(Scroll, caret - right, caret - view.X);
    // If deleting then brings the end of the text and the caret back to 320, the scroll falls from
    // 50 to 20.
    Scroll = std::clamp(Scroll, 0.0f, std::max(0.0f, edges.back() - right));  // no space left after the end
  }
  TextObject->Rect.Position.X = *HomeX - Scroll;
  for (float& edge : edges) edge -= view.X;  // from the text's left, which slides with it
  return edges;
}

void TextField::PlaceMarks(const std::vector<float>& offsets) {
  const bool editing = IsFocused();
  GameObject* holder = TextObject ? TextObject->Parent() : nullptr;
  // A field that has never been edited gets no mark objects.
  if (!holder || (!Marks && !editing)) return;
  if (!Marks) {
    // Made on the first edit: a twin of the text's rect, drawn just before the text, so the highlight lies
    // behind the characters and the caret bar sits between them.
    GameObject& marks = Owner().GetWorld().CreateObject("EditMarks", holder);
    marks.SetSiblingIndex(TextObject->SiblingIndex());
    for (const char* name : {"Selection", "Caret"}) {
      GameObject& mark = Owner().GetWorld().CreateObject(name, &marks);
      mark.Rect = {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {}};  // from the left, about the middle line
      mark.AddComponent<Image>().RaycastTarget = false;
    }
    Marks = marks.Self();
  }
  // Copied at each redraw, so the marks slide along with the scrolled text.
  Marks->Rect = TextObject->Rect;
  Marks->SetActive(editing);
  if (!editing) return;
  const auto edgeAt = [&](size_t offset) {
    // Edges are listed by character while the caret counts bytes, so the offset is converted
    // first. Without a matching edge the mark stands at the left.
    const size_t index = CountCharacters(std::string_view(Content).substr(0, offset));
    return index < offsets.size() ? offsets[index] : 0.0f;
  };
  const Text* text = TextObject->GetComponent<Text>();
  const float height = MarkHeightEm * static_cast<float>(text->FontSize) * TextScale::Factor();
  GameObject* selection = Marks->Find("Selection");
  GameObject* caret = Marks->Find("Caret");
  const float from = edgeAt(std::min(CaretAt, AnchorAt));
  selection->SetActive(HasSelection());
  selection->Rect.Position = {from, 0};
  selection->Rect.Size = {edgeAt(std::max(CaretAt, AnchorAt)) - from, height};
  selection->GetComponent<Image>()->Colour = Color::Parse(SelectionColour).value_or(Color{});
  caret->SetActive(CaretShown);
  // Half the width is taken off so that the bar is centred on the edge between two characters.
  caret->Rect.Position = {edgeAt(CaretAt) - CaretWidth / 2, 0};
  caret->Rect.Size = {CaretWidth, height};
  caret->GetComponent<Image>()->Colour = text->Colour;
}

}  // namespace engine
