/*
 * Keeps a chosen index into a list of option texts, and tracks the one open list through a single
 * handle shared by all dropdowns. Changes to the options or the value clamp the index before the
 * caption is rewritten. The list's place is worked out from the owner's rectangle at each call, so
 * scrolling is the only geometry stored while it is open.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
// Showing a second list overwrites this handle, which closes the first without a call to its Hide.
Handle<Dropdown>& OpenList() {
  static Handle<Dropdown> open;
  return open;
}
}  // namespace

// With 3 options, 7 becomes 2 and -1 becomes 0. With none the result is 0, which is no valid
// index, so Choices must be checked before it is read at Chosen.
int Dropdown::Clamped(int value) const {
  return Choices.empty() ? 0 : std::clamp(value, 0, static_cast<int>(Choices.size()) - 1);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  Choices = std::move(options);
  Chosen = Clamped(Chosen);
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  int clamped = Clamped(value);
  // Compared after clamping: with 3 options and the last one chosen, SetValue(9) raises nothing.
  if (clamped == Chosen) return;
  Chosen = clamped;
  RefreshShownValue();
  RaiseAll(Bindings, clamped);
  OnValueChanged.Invoke(clamped);
}

void Dropdown::SetValueWithoutNotify(int value) {
  Chosen = Clamped(value);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = Caption.Get()) caption->SetText(Choices.empty() ? std::string() : Choices[Chosen]);
}

// Does not ask whether the dropdown is active, unlike Expanded, so that Hide can still clear the
// handle when OnDisable calls it.
bool Dropdown::IsExpanded() const { return OpenList().Get() == this; }

Dropdown* Dropdown::Expanded() {
  Dropdown* open = OpenList().Get();
  return open && open->IsActiveAndEnabled() ? open : nullptr;
}

void Dropdown::Show() {
  if (!Interactable || !IsActiveAndEnabled() || Choices.empty()) return;
  OpenList() = HandleOf(*this);
  // The list opens scrolled so that the chosen option shows.
  Scrolled = 0;
  // Brings the chosen option's lower edge to the list's lower edge: for option 9, items 88 high
  // and a list of 600, 88 * 10 - 600 = 280. For early options the amount is negative and ScrollBy
  // clamps it to 0.
  ScrollBy(ItemHeight * static_cast<float>(Chosen + 1) - ListRect().Height);
}

void Dropdown::Hide() {
  if (IsExpanded()) OpenList() = nullptr;
}

ScreenRect Dropdown::ListRect() const {
  ScreenRect own = RectGeometry::Bounds(Owner());
  const float shown = std::min(FullHeight(), ScreenHeight - 2 * ListMargin);
  // Below is also taken when there is no room above: with 300 shown and the box at y 200, 200 <
  // 316 keeps the list below.
  bool below = own.Y + own.Height + shown <= ScreenHeight - ListMargin || own.Y < shown + ListMargin;
  float top = below ? own.Y + own.Height : own.Y - shown;
  // A long list that fits on neither side slides up over its box until its end shows on the screen.
  top = std::max(ListMargin, std::min(top, ScreenHeight - ListMargin - shown));
  return {own.X, top, own.Width, shown};
}

ScreenRect Dropdown::OptionRect(size_t index) const {
  const ScreenRect list = ListRect();
  return {list.X, list.Y + ItemHeight * static_cast<float>(index) - Scrolled, list.Width, ItemHeight};
}

void Dropdown::ScrollBy(float pixels) {
  Scrolled = std::clamp(Scrolled + pixels, 0.0f, std::max(0.0f, FullHeight() - ListRect().Height));
}

void Dropdown::ChooseAt(Vector2 point) {
  // Closed before the value changes, so listeners run by SetValue find no open list and may open
  // another. The rectangles used next do not depend on the list being open.
  Hide();
  // Options scrolled out of view still have rectangles, so a point outside the visible part must
  // be turned away first.
  if (!ListRect().Contains(point)) return;
  for (size_t i = 0; i < Choices.size(); ++i)
    if (OptionRect(i).Contains(point)) return SetValue(static_cast<int>(i));
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (Interactable && IsActiveAndEnabled()) Audio::Current().PlayPress();
  if (IsExpanded()) return Hide();
  Show();
}

}  // namespace engine
