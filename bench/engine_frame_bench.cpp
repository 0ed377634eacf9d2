// One frame of a busy screen: 2,000 interface objects, 200 running routines and 50 repeating calls, stepped
// through the whole frame (touch delivery, Update, timed work, layouts). Budget: under 0.5 ms a frame in Release.
#include <benchmark/benchmark.h>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/runner/app.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

constexpr int Objects = 2000;
constexpr int Routines = 200;
constexpr int RepeatingCalls = 50;
constexpr double Frame = 1.0 / 60;

// Turns like the loading circle, and waits like a floating text: the per-frame work a screen really does.
class Spinner : public engine::Component {
 public:
  float Angle = 0;
  int Calls = 0;
  void Update() override { Owner().Rect.Rotation = Angle += 200 * engine::Time::DeltaTime(); }
};

engine::Routine Pulse(engine::GameObject& object, int seed) {
  for (int step = 0;; ++step) {
    object.Rect.Scale.X = 1 + 0.01f * float((step + seed) % 5);
    if (step % 3 == 0) {
      co_await engine::WaitForSeconds{0.1f};
    } else {
      co_await engine::NextFrame{};
    }
  }
}

void BuildScreen(engine::App& app) {
  engine::World& world = app.Game();
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  int made = 1, routines = 0, calls = 0;
  for (int panelIndex = 0; made < Objects; ++panelIndex) {
    engine::GameObject& panel = world.CreateObject("Panel" + std::to_string(panelIndex), &canvas);
    panel.Rect = {{0, 0}, {1, 0}, {0.5f, 0}, {0, 600}};
    panel.AddComponent<engine::GridLayout>().CellsPerRow = 5;
    ++made;
    for (int i = 0; i < 99 && made < Objects; ++i, ++made) {
      engine::GameObject& cell = world.CreateObject("Cell" + std::to_string(i), &panel);
      cell.AddComponent<engine::Image>().SetSpritePath("Sprites/Items/T1_WOOD");
      if (i % 10 == 0) cell.AddComponent<engine::Text>().SetText("<b>+1</b> Wood");
      if (i % 10 == 1) {
        Spinner& spinner = cell.AddComponent<Spinner>();
        if (routines < Routines) spinner.StartRoutine(Pulse(cell, routines++));
        if (routines < Routines) spinner.StartRoutine(Pulse(cell, routines++));
        if (calls < RepeatingCalls)
          spinner.InvokeRepeating([&spinner] { ++spinner.Calls; }, 0, 0.05 + 0.01 * (calls++ % 10));
      }
    }
  }
  if (routines != Routines || calls != RepeatingCalls) throw std::logic_error("the screen is not as measured");
}

void BM_EngineFrame(benchmark::State& state) {
  engine::App app;
  BuildScreen(app);
  app.Step(Frame);  // Start and the first layout out of the measure
  for (auto _ : state) app.Step(Frame);
  state.counters["routines"] = double(app.Game().Timers().RunningRoutines());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
