/*
 * Turns anchors, pivot, size, rotation and scale of nested elements into sizes and maps on the
 * logical screen. SizeWithin and LocalToParent work out one level; Size and LocalToScreen climb
 * the parents and combine the levels. A top-level Canvas takes the fixed screen size, whatever its
 * own RectTransform holds. Nothing is cached, so each call walks the parents again and sees their
 * current rectangles.
 */
#include "engine/ui/rect_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {
bool CoversScreen(const GameObject& object) { return !object.Parent() && object.GetComponent<Canvas>(); }

}  // namespace

Vector2 RectGeometry::SizeWithin(const GameObject& object, Vector2 parentSize) {
  if (CoversScreen(object)) return {ScreenWidth, ScreenHeight};
  const RectTransform& rect = object.Rect;
  // The anchors give a share of the parent and Size adds to it: anchors 0 to 1 in a parent 720
  // wide with Size.X -40 give 680.
  return {(rect.AnchorMax.X - rect.AnchorMin.X) * parentSize.X + rect.Size.X,
          (rect.AnchorMax.Y - rect.AnchorMin.Y) * parentSize.Y + rect.Size.Y};
}

namespace {
Vector2 ParentSize(const GameObject& object) {
  return object.Parent() ? RectGeometry::Size(*object.Parent()) : Vector2{ScreenWidth, ScreenHeight};
}

}  // namespace

Affine2 RectGeometry::LocalToParent(const GameObject& object, Vector2 parentSize) {
  if (CoversScreen(object)) return {};
  const RectTransform& rect = object.Rect;
  Vector2 size = SizeWithin(object, parentSize);
  // The pivot also picks the spot between the two anchors: anchors 0.2 and 0.6 with pivot 0.5 in a
  // parent 100 wide give 40.
  Vector2 anchor{(rect.AnchorMin.X + (rect.AnchorMax.X - rect.AnchorMin.X) * rect.Pivot.X) * parentSize.X,
                 (rect.AnchorMin.Y + (rect.AnchorMax.Y - rect.AnchorMin.Y) * rect.Pivot.Y) * parentSize.Y};
  Vector2 pivot = anchor + rect.Position;
  // Counter-clockwise on a screen whose y points down.
  float radians = rect.Rotation * std::numbers::pi_v<float> / 180;
  float cosine = std::cos(radians), sine = std::sin(radians);
  Affine2 turn{cosine * rect.Scale.X, -sine * rect.Scale.X, sine * rect.Scale.Y, cosine * rect.Scale.Y, pivot.X,
               pivot.Y};
  // Applied before the turn: it brings the pivot to the origin, so rotation and scale work about
  // the pivot and not about the corner.
  Affine2 fromCorner{1, 0, 0, 1, -rect.Pivot.X * size.X, -rect.Pivot.Y * size.Y};
  return turn * fromCorner;
}

Vector2 RectGeometry::Size(const GameObject& object) { return SizeWithin(object, ParentSize(object)); }

Affine2 RectGeometry::LocalToScreen(const GameObject& object) {
  Affine2 local = LocalToParent(object, ParentSize(object));
  return object.Parent() ? LocalToScreen(*object.Parent()) * local : local;
}

ScreenRect RectGeometry::Bounds(const GameObject& object) { return Bounds(LocalToScreen(object), Size(object)); }

ScreenRect RectGeometry::Bounds(const Affine2& map, Vector2 size) {
  // Under rotation any corner may be the outermost: 100 by 50 turned by 90 degrees needs a box of
  // 50 by 100.
  Vector2 corners[] = {map.Apply({0, 0}), map.Apply({size.X, 0}), map.Apply({0, size.Y}), map.Apply(size)};
  float left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
  for (const Vector2& corner : corners) {
    left = std::min(left, corner.X);
    right = std::max(right, corner.X);
    top = std::min(top, corner.Y);
    bottom = std::max(bottom, corner.Y);
  }
  return {left, top, right - left, bottom - top};
}

bool RectGeometry::Contains(const GameObject& object, Vector2 screenPoint) {
  std::optional<Affine2> inverse = LocalToScreen(object).Inverse();
  // A map squashed flat, as by a zero scale, has no inverse and holds no point.
  if (!inverse) return false;
  Vector2 local = inverse->Apply(screenPoint);
  Vector2 size = Size(object);
  return local.X >= 0 && local.Y >= 0 && local.X <= size.X && local.Y <= size.Y;
}

Vector2 RectGeometry::Center(const GameObject& object) {
  Vector2 size = Size(object);
  return LocalToScreen(object).Apply(size * 0.5f);
}

}  // namespace engine
