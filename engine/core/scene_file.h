// Scene and template files: a readable JSON tree of objects that a World turns into live objects.
//   {"objects": [{"name": "UICanvas", "tag": "Untagged", "active": true,
//                 "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "size": [0, 0],
//                          "position": [0, 0], "scale": [1, 1], "rotation": 0},
//                 "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
//                 "components": [{"type": "Canvas", "enabled": true, "SortOrder": 1}],
//                 "children": [...]}]}
// Structure keys are lower case; component fields are written as their type registers them (PascalCase).
// References to objects of the file are {"ref": "UICanvas/Panel"}, from the file's top-level objects.
// A template file holds exactly one top-level object. Every key must be known: a misspelt one is an error.
#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/result.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class World;

using SceneDocument = std::shared_ptr<const rapidjson::Document>;

class SceneFile {
 public:
  // Reads and parses file; label names it in errors ("Scenes/World.json").
  static base::Result<SceneDocument> Parse(const std::filesystem::path& file, const std::string& label);
  // Makes the document's top-level objects children of holder, with their components, fields and links, without
  // delivering any lifecycle call (holder is not in the running tree). On error holder is left partly
  // filled: the caller drops it.
  static base::Result<> Build(const rapidjson::Document& document, const std::string& label, World& world,
                          GameObject& holder, ComponentRegistry& registry);
};

}  // namespace engine
