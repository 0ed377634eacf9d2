/*
 * Builds a text listing depth first: Write prints an object through Line, then calls itself for
 * the children. Line only reads the object, and each component it finds adds its own word in a
 * fixed order, so two dumps of the same state compare equal. Text contents pass through Quote, so
 * a line break inside them cannot split an object's line.
 */
#include "engine/runner/tree_dump.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

std::string TreeDump::Quote(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    // The backslash goes in first and the character itself follows at the end of the loop, so a"b
    // comes out as "a\"b".
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    quoted += c;
  }
  return quoted + "\"";
}

std::string TreeDump::Line(const GameObject& object) {
  std::string line = object.Path() + (object.ActiveInHierarchy() ? " active" : " inactive");
  // Tells an object switched off itself, "inactive(self)", from one that is inactive only through
  // a parent, plain "inactive".
  if (!object.ActiveSelf()) line += "(self)";
  if (const Canvas* canvas = object.GetComponent<Canvas>()) line += canvas->Enabled() ? " canvas=on" : " canvas=off";
  if (const Text* text = object.GetComponent<Text>()) line += " text=" + Quote(text->Content());
  if (const Image* image = object.GetComponent<Image>(); image && image->HasSprite())
    line += " picture=" + image->SpritePath();
  if (const Button* button = object.GetComponent<Button>()) line += button->Interactable ? " button" : " button=disabled";
  if (const Toggle* toggle = object.GetComponent<Toggle>()) line += toggle->IsOn() ? " toggle=on" : " toggle=off";
  if (const Dropdown* dropdown = object.GetComponent<Dropdown>()) line += " dropdown=" + std::to_string(dropdown->Value());
  if (const Slider* slider = object.GetComponent<Slider>()) line += " slider=" + std::to_string(slider->Value());
  return line;
}

void TreeDump::Write(const GameObject& object, std::ostream& out) {
  out << Line(object) << "\n";
  // A child waiting to be destroyed is left out with its whole subtree, since the recursion never
  // enters it.
  for (const GameObject* child : object.Children())
    if (!child->IsDestroyRequested()) Write(*child, out);
}

void TreeDump::Write(const World& world, std::ostream& out) {
  for (const GameObject* top : world.TopLevelObjects())
    if (!top->IsDestroyRequested()) Write(*top, out);
}

}  // namespace engine
