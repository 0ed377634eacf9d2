// Registers the interface's component types and their scene-file fields:
// and the handlers buttons may call (besides "SetActive", which every object takes):
//   Canvas        SortOrder; SetEnabled(bool) opens or closes it
//   Image         Colour, RaycastTarget, Sprite (resource path); SetSprite(path)
//   Text          Colour, RaycastTarget, Text, FontSize, Bold, SupportRichText, Wrap, Alignment, SizeGroup;
//                 SetText(text)
//   Button        Interactable, OnClick (calls)
//   Toggle        Interactable, IsOn, Checkmark (object), OnValueChanged (value calls); SetIsOn(bool)
//   Dropdown      Interactable, Options, Value, Caption (Text), ItemHeight, OnValueChanged; SetValue(index)
//   Slider        Interactable, MinValue, MaxValue, WholeNumbers, Value, Fill (object), OnValueChanged;
//                 SetValue(number)
//   GridLayout    CellSize, Spacing, CellsPerRow, Padding, FitHeight
//   VerticalList  Spacing, Padding, StretchWidth, FitHeight
//   ScrollList    Content (object), Vertical, Horizontal
//   TemplateSpawner  Template (resource path), Parent (object); Spawn()
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterInterfaceComponents(ComponentRegistry& registry);

}  // namespace engine
