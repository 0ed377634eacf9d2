// What a running World looks like, as commands for the painter: the world's tile map layers through its
// camera, when the screen has a world, then the interface's elements in the order the engine collects them
// (canvases by SortOrder, objects in tree order, clipped by their scroll lists), then the open dropdown list
// over everything.
//
// Looks that follow an element's state: a picture on a Button, Toggle, Dropdown or Slider shows its pressed
// and disabled forms while the element is held or not interactable, taken from the pictures named with
// "Pressed" or "Disabled" after its own ("Sprites/UI/Button" -> "Sprites/UI/ButtonPressed") when they exist,
// else by darkening or fading the picture.
#pragma once

#include <map>
#include <string>

#include "engine/core/world.h"
#include "engine/sdl/render_list.h"
#include "engine/tilemap/world_layers.h"
#include "engine/ui/draw_list.h"

namespace engine::sdl {

class SceneRenderer {
 public:
  RenderList Frame(const World& world, const WorldLayers& layers = {});
  // The same for an interface already collected (what the engine's hit tests see).
  RenderList Frame(const DrawList& interface, const WorldLayers& layers = {});

 private:
  void AddItem(RenderList& frame, const DrawItem& item);
  void AddOpenList(RenderList& frame, const Dropdown& dropdown);
  // path + suffix when that picture exists, else none.
  const std::string* Variant(const std::string& path, const char* suffix);

  std::map<std::string, std::string> Variants;  // path + suffix -> itself, or "" when it does not exist
};

}  // namespace engine::sdl
