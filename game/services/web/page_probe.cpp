// What the page's browser tests and its benchmark ask of the running game, as the desktop's headless runner
// tells its scripts (press, tap-cell): where a shown object's centre is and whether a tap there reaches it, and
// where a map cell is once the camera has settled, in the game's logical pixels (720 x 1280). Read only: it
// changes nothing and tells nothing the screen does not show.
//   Module.UTF8ToString(Module._TierlandsProbe(text))   text: "centre PATH" or "cell X Y"
#include <emscripten.h>

#include <string>
#include <string_view>

#include "base/number_text.h"
#include "engine/runner/app.h"
#include "engine/ui/rect_geometry.h"
#include "game/ui/world/the_camera.h"
#include "game/ui/world/world_screen.h"
#include "game/world/world_manager.h"

namespace {

std::string Point(float x, float y, bool reachable) {
  return "{\"shown\":true,\"x\":" + base::WriteDecimal(x) + ",\"y\":" + base::WriteDecimal(y) +
         ",\"reachable\":" + (reachable ? "true" : "false") + "}";
}

constexpr std::string_view NotShown = "{\"shown\":false}";

std::string Centre(std::string_view path) {
  engine::App* app = engine::App::Current();
  engine::GameObject* object = app ? app->Game().Find(path) : nullptr;
  if (!object || !object->ActiveInHierarchy()) return std::string(NotShown);
  const engine::Vector2 centre = engine::RectGeometry::Center(*object);
  return Point(centre.X, centre.Y, app->Interface().PressTargetAt(centre) == object);
}

std::string CellPoint(std::string_view words) {
  const size_t space = words.find(' ');
  const std::optional<int32_t> x = base::ReadInteger<int32_t>(words.substr(0, space));
  const std::optional<int32_t> y =
      space == std::string_view::npos ? std::nullopt : base::ReadInteger<int32_t>(words.substr(space + 1));
  const game::WorldScreen* screen = game::WorldScreen::Instance.Get();
  const game::TheCamera* camera = game::TheCamera::CameraStatic.Get();
  if (!x || !y || !screen || !screen->IsBuilt() || !camera) return std::string(NotShown);
  const engine::Vector3 at = camera->Camera.Position(), aim = camera->AimPosition();
  const bool settled = at.X == aim.X && at.Y == aim.Y &&
                       camera->Camera.OrthographicSize() == camera->AimOrthographicSize();
  if (!settled) return std::string(NotShown);
  const engine::ScreenPoint point = camera->Camera.WorldToScreen(game::WorldManager::CellCentre(game::Cell(*x, *y)));
  return Point(point.X, point.Y, true);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* TierlandsProbe(const char* query) {
  static std::string answer;
  const std::string_view text(query);
  if (text.starts_with("centre ")) {
    answer = Centre(text.substr(7));
  } else if (text.starts_with("cell ")) {
    answer = CellPoint(text.substr(5));
  } else {
    answer = "{\"error\":\"the probe knows centre PATH and cell X Y\"}";
  }
  return answer.c_str();
}
