// A value between MinValue and MaxValue, set by pressing or dragging along the element from left (minimum) to
// right (maximum). Fill, when set, is stretched to show the value; Knob, when set, is anchored at it. A change makes the calls bound in the scene
// file (Bindings, the field "OnValueChanged"), then raises OnValueChanged, with the new value.
#pragma once

#include "engine/core/call_binding.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public PointerHandler, public DragHandler {
 public:
  float MinValue = 0;
  float MaxValue = 1;
  bool WholeNumbers = false;
  Handle<GameObject> Fill;
  Handle<GameObject> Knob;
  std::vector<ValueCallBinding<float>> Bindings;
  engine::Event<float> OnValueChanged;

  float Value() const { return Current; }
  // Clamps (and rounds, with WholeNumbers) the value; raises OnValueChanged when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a fraction 0..1 of the range.
  float NormalizedValue() const;

  void Awake() override { ShowFill(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { Pressed = false; }
  void OnDrag(const PointerEvent& event) override;

 private:
  float Clamped(float value) const;
  void SetFromScreenPoint(Vector2 point);
  void ShowFill();
  float Current = 0;
};

}  // namespace engine
