/*
 * Draws a bar from nested image strips: the frame holds the track, and the track holds the fill
 * and any marks. Build makes the first three once, with Fill serving as the sign that they exist,
 * and both Show and SetMarks call it first, so either works before Awake has run. Afterwards Show
 * only moves the fill's right anchor.
 */
#include "game/ui/progress_bar.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"

namespace game {

namespace {

constexpr float FrameWidth = 2;
constexpr float MarkWidth = 3;

// The colour is dereferenced unchecked, so it must be one that Parse accepts. Strips take no
// raycasts, which leaves clicks to the objects around them.
engine::GameObject& Strip(engine::GameObject& parent, const char* name, const char* colour) {
  engine::GameObject& strip = parent.GetWorld().CreateObject(name, &parent);
  auto& image = strip.AddComponent<engine::Image>();
  image.Colour = *engine::Color::Parse(colour);
  image.RaycastTarget = false;
  return strip;
}

}  // namespace

ProgressBar& ProgressBar::On(engine::GameObject& host, float height) {
  // A bar already there is returned as it is, and height is then ignored.
  if (ProgressBar* bar = host.GetComponent<ProgressBar>()) return *bar;
  auto bar = std::make_shared<ProgressBar>();
  // Set before the component is added, because Build reads Height and runs from Awake.
  bar->Height = height;
  return static_cast<ProgressBar&>(host.AddComponent(bar));
}

float ProgressBar::Done(int64_t totalSeconds, int64_t leftSeconds) {
  if (totalSeconds <= 0) return 1;
  // With 60 seconds in total and 15 left this gives 1 - 0.25 = 0.75. The clamp covers a left time
  // above the total (0) or below zero (1).
  return std::clamp(1.0f - static_cast<float>(leftSeconds) / static_cast<float>(totalSeconds), 0.0f, 1.0f);
}

void ProgressBar::Build() {
  if (Fill.Get()) return;
  engine::GameObject& frame = Strip(Owner(), "BarFrame", "#6B4A2B");
  frame.SetSiblingIndex(0);  // behind the caption
  engine::RectTransform& rect = frame.Rect;
  if (Height <= 0) {
    rect.AnchorMin = {0, 0};
    rect.AnchorMax = {1, 1};
    rect.Size = {0, 0};
  } else {
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {1, 1};
    rect.Pivot = {0.5f, 1};
    // The anchors span the host's full width, so a width of -4 leaves 2 pixels free on each side.
    rect.Size = {-2 * FrameWidth, Height};
    rect.Position = {0, -FrameWidth};
  }
  engine::GameObject& track = Strip(frame, "Track", "#F1E4C3");
  track.Rect.AnchorMin = {0, 0};
  track.Rect.AnchorMax = {1, 1};
  track.Rect.Size = {-2 * FrameWidth, -2 * FrameWidth};
  engine::GameObject& fill = Strip(track, "Fill", "#D9B62B");
  fill.Rect.AnchorMin = {0, 0};
  fill.Rect.AnchorMax = {Shown, 1};
  fill.Rect.Pivot = {0, 0.5f};
  fill.Rect.Size = {0, 0};
  Fill = fill.Self();
}

void ProgressBar::Show(float fraction) {
  // Kept before Build, so a fill created by this very call already starts at the right share.
  Shown = std::clamp(fraction, 0.0f, 1.0f);
  Build();
  if (engine::GameObject* fill = Fill.Get()) fill->Rect.AnchorMax = {Shown, 1};
}

void ProgressBar::SetMarks(const std::vector<float>& fractions) {
  Build();
  engine::GameObject* track = Fill.Get() ? Fill.Get()->Parent() : nullptr;
  if (!track) return;
  MarkFractions.clear();
  for (size_t i = 0; i < fractions.size(); ++i) {
    // Tick objects are reused from call to call, and a new one is made only when i reaches the end
    // of the list.
    if (i == MarkObjects.size()) MarkObjects.push_back(Strip(*track, "Mark", "#3A2A1C").Self());  // over the fill
    engine::GameObject* mark = MarkObjects[i].Get();
    if (!mark) continue;
    const float at = std::clamp(fractions[i], 0.0f, 1.0f);
    mark->SetActive(true);
    mark->Rect.AnchorMin = {at, 0};
    mark->Rect.AnchorMax = {at, 1};
    // A 3 pixel mark at 0 lies wholly right of its anchor, at 1 wholly left of it, and at 0.5
    // evenly across it.
    mark->Rect.Pivot = {at, 0.5f};  // the marks at the ends stay inside the track
    mark->Rect.Size = {MarkWidth, 0};
    MarkFractions.push_back(at);
  }
  // Ticks beyond the new count are hidden rather than destroyed, ready for a longer list later.
  for (size_t i = fractions.size(); i < MarkObjects.size(); ++i)
    if (engine::GameObject* surplus = MarkObjects[i].Get()) surplus->SetActive(false);
}

}  // namespace game
