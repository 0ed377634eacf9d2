/*
 * Tells the registry, type by type, which names a scene file may use and what each one reaches: a
 * data member, a setter, or a handler that a button may call. Image and Text first pass through a
 * shared helper for the fields they inherit from Graphic, then go on with their own. Toggle,
 * Dropdown and Slider load their state through a WithoutNotify setter, while their handlers use
 * the plain one.
 */
#include "engine/ui/interface_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/template_spawner.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_list.h"

namespace engine {

namespace {
// Takes and returns the registration of the concrete type T, not of Graphic, so the caller can
// keep chaining T's own fields after the two added here.
template <typename T>
TypeRegistration<T> WithGraphicFields(TypeRegistration<T> type) {
  return type.Field("Colour", &T::Colour).Field("RaycastTarget", &T::RaycastTarget);
}
}  // namespace

void RegisterInterfaceComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas").Field("SortOrder", &Canvas::SortOrder).Handler("SetEnabled", &Canvas::SetEnabled);
  // Both names go through SetSpritePath, which also clears PictureMissing, so an image left
  // drawing nothing by a failed lookup can draw again once it is given a path.
  WithGraphicFields(registry.Register<Image>("Image"))
      .Field("Sprite", &Image::SetSpritePath)
      .Handler("SetSprite", &Image::SetSpritePath);
  // Text switches RaycastTarget off in its constructor, so a scene file has to set this field for
  // a text to catch touches.
  WithGraphicFields(registry.Register<Text>("Text"))
      .Field("Text", &Text::SetText)
      .Field("FontSize", &Text::FontSize)
      .Field("Bold", &Text::Bold)
      .Field("SupportRichText", &Text::SupportRichText)
      .Field("Wrap", &Text::Wrap)
      .Field("Alignment", &Text::Alignment)
      .Field("SizeGroup", &Text::SizeGroup)
      .Handler("SetText", &Text::SetText);
  registry.Register<Button>("Button")
      .Field("Interactable", &Button::Interactable)
      .Field("OnClick", &Button::Bindings)
      .Field("IsDefault", &Button::IsDefault)
      .Field("IsCancel", &Button::IsCancel);
  registry.Register<Toggle>("Toggle")
      .Field("Interactable", &Toggle::Interactable)
      .Field("IsOn", &Toggle::SetIsOnWithoutNotify)
      .Field("Checkmark", &Toggle::Checkmark)
      .Field("OnValueChanged", &Toggle::Bindings)
      .Handler("SetIsOn", &Toggle::SetIsOn);
  registry.Register<Dropdown>("Dropdown")
      .Field("Interactable", &Dropdown::Interactable)
      .Field("Options", &Dropdown::SetOptions)
      .Field("Value", &Dropdown::SetValueWithoutNotify)
      .Field("Caption", &Dropdown::Caption)
      .Field("ItemHeight", &Dropdown::ItemHeight)
      .Field("OnValueChanged", &Dropdown::Bindings)
      .Handler("SetValue", &Dropdown::SetValue);
  // Slider clamps Value to the range it holds at that moment, so MinValue and MaxValue have to be
  // in place first: against the default 0 to 1, a loaded 5 would be kept as 1.
  registry.Register<Slider>("Slider")
      .Field("Interactable", &Slider::Interactable)
      .Field("MinValue", &Slider::MinValue)
      .Field("MaxValue", &Slider::MaxValue)
      .Field("WholeNumbers", &Slider::WholeNumbers)
      .Field("Value", &Slider::SetValueWithoutNotify)
      .Field("Fill", &Slider::Fill)
      .Field("Knob", &Slider::Knob)
      .Field("OnValueChanged", &Slider::Bindings)
      .Handler("SetValue", &Slider::SetValue);
  registry.Register<GridLayout>("GridLayout")
      .Field("CellSize", &GridLayout::CellSize)
      .Field("Spacing", &GridLayout::Spacing)
      .Field("CellsPerRow", &GridLayout::CellsPerRow)
      .Field("Padding", &GridLayout::Padding)
      .Field("FitHeight", &GridLayout::FitHeight);
  registry.Register<VerticalList>("VerticalList")
      .Field("Spacing", &VerticalList::Spacing)
      .Field("Padding", &VerticalList::Padding)
      .Field("StretchWidth", &VerticalList::StretchWidth)
      .Field("FitHeight", &VerticalList::FitHeight);
  registry.Register<ScrollList>("ScrollList")
      .Field("Content", &ScrollList::Content)
      .Field("Vertical", &ScrollList::Vertical)
      .Field("Horizontal", &ScrollList::Horizontal);
  registry.Register<TextField>("TextField")
      .Field("Interactable", &TextField::Interactable)
      .Field("TextObject", &TextField::TextObject)
      .Field("PlaceholderObject", &TextField::PlaceholderObject)
      .Field("Password", &TextField::Password)
      .Field("CharacterLimit", &TextField::CharacterLimit)
      .Field("OnEndEdit", &TextField::EndEditBindings)
      .Handler("Focus", &TextField::Focus);
  // SpawnFromButton drops the instance that Spawn returns, since a button's call has no use for
  // it.
  registry.Register<TemplateSpawner>("TemplateSpawner")
      .Field("Template", &TemplateSpawner::Template)
      .Field("Parent", &TemplateSpawner::Parent)
      .Handler("Spawn", &TemplateSpawner::SpawnFromButton);
}

}  // namespace engine
