// What the page asks of the running game. The page itself: whether a tap at a point lands on a text field, so it
// can bring up a phone's keyboard within the finger's own gesture (browsers show one only then). Its browser
// tests and its benchmark, as the desktop's headless runner tells its scripts (press, tap-cell): where a shown
// object's centre is and whether a tap there reaches it, and where a map cell is once the camera has settled.
// Points in the game's logical pixels (720 x 1280). Read only: it changes nothing and tells nothing the screen
// does not show.
//   Module.UTF8ToString(Module._TierlandsProbe(text))   text: "centre PATH", "cell X Y" or "text-field-at X Y"
#include <emscripten.h>

#include <string>
#include <string_view>

#include "base/number_text.h"
#include "engine/runner/app.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/text_field.h"
#include "game/core/game_session.h"
#include "game/ui/screen_handles.h"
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

// "X Y" as two numbers.
template <typename Number, typename Read>
std::optional<std::pair<Number, Number>> TwoNumbers(std::string_view words, Read read) {
  const size_t space = words.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::optional<Number> x = read(words.substr(0, space)), y = read(words.substr(space + 1));
  if (!x || !y) return std::nullopt;
  return std::pair{*x, *y};
}

std::string TextFieldAt(std::string_view words) {
  const auto point = TwoNumbers<double>(words, base::ReadDecimal);
  engine::App* app = engine::App::Current();
  if (!point || !app) return "{\"field\":false}";
  const engine::Vector2 at{static_cast<float>(point->first), static_cast<float>(point->second)};
  const engine::GameObject* target = app->Interface().PressTargetAt(at);
  return target && target->GetComponent<engine::TextField>() ? "{\"field\":true}" : "{\"field\":false}";
}

std::string CellPoint(std::string_view words) {
  const auto cell = TwoNumbers<int32_t>(words, base::ReadInteger<int32_t>);
  engine::App* app = engine::App::Current();
  const game::ScreenHandles* handles = app ? game::ScreenHandles::Find(app->Game()) : nullptr;
  if (!handles) return std::string(NotShown);
  const game::WorldScreen* screen = handles->World.Get();
  const game::TheCamera* camera = handles->Camera.Get();
  if (!cell || !screen || !screen->IsBuilt() || !camera) return std::string(NotShown);
  const engine::Vector3 at = camera->Camera.Position(), aim = camera->AimPosition();
  const bool settled = at.X == aim.X && at.Y == aim.Y &&
                       camera->Camera.OrthographicSize() == camera->AimOrthographicSize();
  if (!settled) return std::string(NotShown);
  game::GameSession& session = game::GameSession::Of(screen->GetWorld());
  const engine::ScreenPoint point =
      camera->Camera.WorldToScreen(game::WorldManager::CellCentre(session, game::Cell(cell->first, cell->second)));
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
  } else if (text.starts_with("text-field-at ")) {
    answer = TextFieldAt(text.substr(14));
  } else {
    answer = "{\"error\":\"the probe knows centre PATH, cell X Y and text-field-at X Y\"}";
  }
  return answer.c_str();
}
