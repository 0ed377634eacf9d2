#include "engine/ui/text_field.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/time.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input_host.h"

namespace engine {

namespace {

TextField* focused = nullptr;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the whole UTF-8 character at the start of text, or 0 when it does not start one.
size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 0;
  return length;
}

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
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
      text.remove_prefix(1);
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (length > 1 || (lead >= 0x20 && lead != 0x7F)) {
      kept.append(text.substr(0, length));
      ++characters;
    }
    text.remove_prefix(length);
  }
  return kept;
}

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
  Content = Typeable(value, CharacterLimit == 0 ? SIZE_MAX : CharacterLimit);
  CaretAt = AnchorAt = Content.size();
  Redraw();
}

void TextField::Focus() {
  if (!Interactable || !IsActiveAndEnabled()) return;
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
  const size_t room = CharacterLimit == 0 ? SIZE_MAX : (CharacterLimit > remaining ? CharacterLimit - remaining : 0);
  const std::string typed = Typeable(text, room);
  if (typed.empty()) return;  // nothing typeable: the selection stays
  ReplaceSelection(typed);
}

void TextField::Backspace() {
  if (!IsFocused()) return;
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
    CaretAt = direction < 0 ? PreviousBoundary(Content, CaretAt) : NextBoundary(Content, CaretAt);
    if (!extend) AnchorAt = CaretAt;
  }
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
  if (TextInputHost* host = TextInputHost::Current()) Insert(host->ClipboardText());
}

void TextField::OnDisable() { EndEdit(); }

void TextField::OnDestroy() {
  if (focused != this) return;
  focused = nullptr;
  if (TextInputHost* host = TextInputHost::Current()) host->Stop();
}

void TextField::Update() {
  if (!IsFocused()) return;
  const bool shown = static_cast<long>((Time::Seconds() - BlinkStart) / BlinkSeconds) % 2 == 0;
  if (shown == CaretShown) return;
  CaretShown = shown;
  Redraw();
}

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
  Redraw();
  OnValueChanged.Invoke(Content);
}

std::string TextField::Shown(size_t from, size_t to) const {
  const std::string_view part = std::string_view(Content).substr(from, to - from);
  if (!Password) return RichText::Escape(part);
  std::string marks;
  for (size_t i = 0; i < CountCharacters(part); ++i) marks += PasswordMark;
  return marks;
}

void TextField::Redraw() {
  const bool editing = IsFocused();
  if (PlaceholderObject) PlaceholderObject->SetActive(Content.empty() && !editing);
  Text* text = TextObject ? TextObject->GetComponent<Text>() : nullptr;
  if (!text) return;
  text->SupportRichText = true;
  const size_t from = std::min(CaretAt, AnchorAt);
  const size_t to = std::max(CaretAt, AnchorAt);
  std::string shown = Shown(0, from);
  const std::string caret = editing && CaretShown ? CaretMark : " ";
  if (editing && CaretAt == from) shown += caret;
  if (to > from) shown += std::string("<color=") + SelectionColour + "><b>" + Shown(from, to) + "</b></color>";
  if (editing && CaretAt == to && to > from) shown += caret;
  shown += Shown(to, Content.size());
  text->SetText(std::move(shown));
}

}  // namespace engine
