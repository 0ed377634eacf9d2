// A readable listing of objects for the headless runner and for QA, one object a line, depth first:
//   UICanvas/Panel/Title active text="Wood <b>x2</b>" picture=Sprites/Items/T1_WOOD
//   UICanvas/Panel/Closed inactive canvas=off button=disabled
#pragma once

#include <ostream>
#include <string>

namespace engine {

class GameObject;
class World;

class TreeDump {
 public:
  // The line of one object (without its children).
  static std::string Line(const GameObject& object);
  static void Write(const GameObject& object, std::ostream& out);
  static void Write(const World& world, std::ostream& out);
  // Text in double quotes with \" \\ \n escaped.
  static std::string Quote(const std::string& text);
};

}  // namespace engine
