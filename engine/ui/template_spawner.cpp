/*
 * Instantiates the template under the chosen parent, or under the owner when there is none, and
 * turns a failure into nullptr.
 */
#include "engine/ui/template_spawner.h"

#include "engine/core/world.h"

namespace engine {

GameObject* TemplateSpawner::Spawn() {
  GameObject* parent = Parent.Get();
  base::Result<GameObject*> made = GetWorld().Instantiate(Template, parent ? parent : &Owner());
  return made ? made.Value() : nullptr;
}

}  // namespace engine
