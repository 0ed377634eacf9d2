// Makes an instance of a template under a parent when its Spawn handler is called, so a screen's layout can add
// entries to a list from a button with no code ("OnClick": [{"target": "List", "handler": "Spawn"}]).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

class TemplateSpawner : public Component {
 public:
  std::string Template;      // resource path, "Prefabs/ItemSlots/ItemSlot"
  Handle<GameObject> Parent;  // none: the spawner's own object

  // The new instance, or nullptr (the error is in the log) when the template cannot be made.
  GameObject* Spawn();
  void SpawnFromButton() { Spawn(); }
};

}  // namespace engine
