/*
 * Keeps one number inside a range and mirrors it in the fill and the knob. Presses and drags turn
 * the finger's screen point into a fraction of the width and go through SetValue, which notifies;
 * SetValueWithoutNotify changes the number silently. Both setters clamp first and redraw
 * afterwards.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_geometry.h"

namespace engine {

float Slider::Clamped(float value) const {
  // std::clamp needs low <= high, so a reversed range is sorted first.
  float low = std::min(MinValue, MaxValue), high = std::max(MinValue, MaxValue);
  value = std::clamp(value, low, high);
  return WholeNumbers ? std::nearbyint(value) : value;  // halves to even, as the game rounds everywhere
}

void Slider::SetValue(float value) {
  float clamped = Clamped(value);
  // Compared after clamping, so dragging on past an end raises nothing more.
  if (clamped == Current) return;
  Current = clamped;
  ShowFill();
  RaiseAll(Bindings, clamped);
  OnValueChanged.Invoke(clamped);
}

void Slider::SetValueWithoutNotify(float value) {
  Current = Clamped(value);
  ShowFill();
}

float Slider::NormalizedValue() const {
  return MaxValue == MinValue ? 0 : std::clamp((Current - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetFromScreenPoint(Vector2 point) {
  if (!Interactable || !IsActiveAndEnabled()) return;
  std::optional<Affine2> toLocal = RectGeometry::LocalToScreen(Owner()).Inverse();
  float width = RectGeometry::Size(Owner()).X;
  if (!toLocal || width <= 0) return;
  float fraction = std::clamp(toLocal->Apply(point).X / width, 0.0f, 1.0f);
  // With range 10 to 20 and width 200, local x 50 gives 0.25 and so 12.5, which WholeNumbers
  // rounds to 12.
  SetValue(MinValue + fraction * (MaxValue - MinValue));
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Pressed = Interactable;
  SetFromScreenPoint(event.Position);
}

void Slider::OnDrag(const PointerEvent& event) { SetFromScreenPoint(event.Position); }

void Slider::ShowFill() {
  if (GameObject* fill = Fill.Get()) {
    fill->Rect.AnchorMin.X = 0;
    fill->Rect.AnchorMax.X = NormalizedValue();
    // With no size of its own, the fill takes its width from the anchors alone.
    fill->Rect.Size.X = 0;
    fill->Rect.Position.X = 0;
  }
  if (GameObject* knob = Knob.Get()) {
    knob->Rect.AnchorMin.X = knob->Rect.AnchorMax.X = NormalizedValue();
    knob->Rect.Position.X = 0;
  }
}

}  // namespace engine
