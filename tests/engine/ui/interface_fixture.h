// A small interface for the tests: a canvas with elements placed by screen rectangle, an App to feed touches.
#pragma once

#include <string>

#include "engine/runner/app.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine::testing {

class InterfaceFixture {
 public:
  static constexpr double Frame = 1.0 / 60;

  // An element of size w x h at (x, y) on the screen, under parent (a new canvas when none), with an image.
  GameObject& Element(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject& object = Game.Game().CreateObject(name, parent ? parent : &Root);
    Vector2 origin = parent ? RectGeometryOrigin(*parent) : Vector2{};
    object.Rect = {{0, 0}, {0, 0}, {0, 0}, {w, h}, {x - origin.X, y - origin.Y}};
    object.AddComponent<Image>();
    return object;
  }
  GameObject& NewCanvas(const std::string& name, int sortOrder) {
    GameObject& canvas = Game.Game().CreateObject(name);
    canvas.AddComponent<Canvas>().SortOrder = sortOrder;
    return canvas;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Game.Step(Frame);
  }
  void Tap(Vector2 point) {
    Game.Touches().FingerDown(0, point);
    Frames(1);
    Game.Touches().FingerUp(0, point);
    Frames(1);
  }
  void Drag(Vector2 from, Vector2 to, int steps = 5) {
    Game.Touches().FingerDown(0, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Game.Touches().FingerMove(0, from + (to - from) * (float(i) / steps));
      Frames(1);
    }
    Game.Touches().FingerUp(0, to);
    Frames(1);
  }

  ComponentRegistry Registry;
  App Game{Registry};
  GameObject& Root = NewCanvas("Canvas", 0);

 private:
  static Vector2 RectGeometryOrigin(const GameObject& parent);
};

}  // namespace engine::testing
