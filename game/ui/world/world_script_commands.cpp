/*
 * Registers two script commands, one that taps a map cell and one that prints the world's state as
 * JSON. Both find the session through the runner's game and go through RunningWorld first, so
 * neither acts before the map is built. The tap steps frames until the camera rests, then turns
 * the cell into a screen point; the dump only reads the player's record, the screen and the
 * camera. Bad arguments and a missing map end in a ScriptError.
 */
#include "game/ui/world/world_script_commands.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <string>

#include "game/core/game_session.h"
#include "game/records/player.h"
#include "game/ui/screen_handles.h"
#include "game/ui/world/the_camera.h"
#include "game/ui/world/world_screen.h"
#include "game/world/farm_manager.h"
#include "game/world/world_manager.h"

namespace game {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Two tests are needed: from_chars reports an empty, non-numeric or overflowing word as a failure,
// but accepts a word that merely starts with digits. For "12a" it yields 12 and stops at the a,
// which the comparison of end with the word's end rejects. A leading minus is accepted, a leading
// plus is not.
int32_t WholeNumber(const std::string& word) {
  int32_t value = 0;
  auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (failure != std::errc() || end != word.data() + word.size())
    throw engine::ScriptError("tap-cell needs whole-number cell coordinates, not '" + word + "'");
  return value;
}

// The reference comes from a handle, so use it before stepping any frame, which could end the
// screen. TapCell calls this for the check alone and drops the result.
const WorldScreen& RunningWorld(const ScreenHandles& handles, const char* command) {
  const WorldScreen* screen = handles.World.Get();
  if (!screen || !screen->IsBuilt()) throw engine::ScriptError(std::string(command) + ": the world map is not shown");
  return *screen;
}

// The comparison is exact, without a tolerance, so a camera still a fraction away from its aim
// counts as moving. Z is left out.
bool CameraSettled(const TheCamera& camera) {
  const engine::Vector3 at = camera.Camera.Position();
  const engine::Vector3 aim = camera.AimPosition();
  return at.X == aim.X && at.Y == aim.Y && camera.Camera.OrthographicSize() == camera.AimOrthographicSize();
}

void WriteCell(Writer& out, int32_t x, int32_t y) {
  out.StartArray();
  out.Int(x);
  out.Int(y);
  out.EndArray();
}

void WriteCells(Writer& out, const char* name, const std::vector<Cell>& cells) {
  out.Key(name);
  out.StartArray();
  for (Cell cell : cells) WriteCell(out, cell.x, cell.y);
  out.EndArray();
}

// An unset or dead handle counts as not shown, so the dump writes false for it.
bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveSelf(); }

// The order of the tests matters: an empty plot has no crop to time, so Item is tested before
// StartTimestamp. With an item, a start above 0 means growing and 0 means ripe.
const char* PlotState(const FarmData* farm) {
  if (!farm) return "locked";
  if (!farm->Item) return "empty";
  return farm->StartTimestamp > 0 ? "growing" : "ripe";
}

void DumpWorld(GameSession& session, engine::ScriptRunner& runner) {
  const ScreenHandles& handles = ScreenHandles::Of(session);
  const WorldScreen& screen = RunningWorld(handles, "dump world");
  const Player& player = session.Record();
  rapidjson::StringBuffer buffer;
  Writer out(buffer);
  out.StartObject();
  out.Key("token");
  WriteCell(out, player.WorldX, player.WorldY);
  out.Key("city");
  if (player.CurrentCity) {
    out.Int(player.CurrentCity->Id);
  } else {
    out.Null();
  }
  // Without a camera both keys are left out rather than written as null, so a reader must allow
  // for their absence.
  if (const TheCamera* camera = handles.Camera.Get()) {
    out.Key("cameraSize");
    out.Double(camera->Camera.OrthographicSize());
    out.Key("cameraAimSize");
    out.Double(camera->AimOrthographicSize());
  }
  out.Key("arrows");
  out.StartArray();
  for (engine::GridCell cell : screen.Maps().MoveTilemap.OccupiedCells()) WriteCell(out, cell.X, cell.Y);
  out.EndArray();
  WriteCells(out, "forests", player.WoodsTiles);
  WriteCells(out, "hunts", player.HuntsTiles);
  out.Key("mineButton");
  out.Bool(Shown(screen.MineButton));
  out.Key("woodButton");
  out.Bool(Shown(screen.WoodButton));
  out.Key("huntButton");
  out.Bool(Shown(screen.HuntButton));
  out.Key("plots");
  out.StartArray();
  const std::vector<std::optional<size_t>> plots = FarmManager::PlotsOfCities(session);
  for (size_t position = 0; position < plots.size(); ++position) {
    const FarmData* farm = plots[position] ? &player.FarmDatas[*plots[position]] : nullptr;
    out.StartObject();
    out.Key("city");
    // Plots come in groups of three per city, so position 4 gives 4 / 3 + 1 = city 2.
    out.Int(static_cast<int32_t>(position) / FarmManager::NumberSlotsPerCity + 1);
    out.Key("state");
    out.String(PlotState(farm));
    if (farm && farm->Item && farm->StartTimestamp > 0) {
      out.Key("remaining");
      // This can be zero or negative for a crop that is due but that Ripen has not yet turned into
      // its ripe form.
      out.Int(FarmManager::RemainingSeconds(*farm));
    }
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  runner.Out() << buffer.GetString() << "\n";
}

void TapCell(engine::ScriptRunner& runner, const engine::ScriptRunner::Arguments& arguments) {
  if (arguments.size() != 2) throw engine::ScriptError("tap-cell takes a cell: tap-cell X Y");
  const Cell cell(WholeNumber(arguments[0]), WholeNumber(arguments[1]));
  GameSession& session = GameSession::Of(runner.Game().Game());
  const ScreenHandles& handles = ScreenHandles::Of(session);
  RunningWorld(handles, "tap-cell");
  const TheCamera* camera = handles.Camera.Get();
  // The camera handle is read again after every frame, because a frame may end the camera. The
  // wait stops after 180 frames even if the camera still moves, and the tap then uses the place it
  // has reached.
  for (int frame = 0; camera && !CameraSettled(*camera) && frame < 180; ++frame) {
    runner.StepFrames(1);
    camera = handles.Camera.Get();
  }
  if (!camera) throw engine::ScriptError("tap-cell: the world map has no camera");
  const engine::ScreenPoint at = camera->Camera.WorldToScreen(WorldManager::CellCentre(session, cell));
  // The right and bottom limits are exclusive: on a screen 800 wide, X 799.5 passes and 800 is
  // refused.
  if (at.X < 0 || at.Y < 0 || at.X >= camera->Camera.ScreenWidth() || at.Y >= camera->Camera.ScreenHeight()) {
    throw engine::ScriptError("tap-cell: cell " + std::to_string(cell.x) + " " + std::to_string(cell.y) +
                              " is off the screen");
  }
  runner.Tap({at.X, at.Y});
}

}  // namespace

void AddWorldScriptCommands(engine::ScriptRunner& runner) {
  runner.AddCommand("tap-cell", TapCell);
  runner.AddCommand("dump world", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("dump world takes no argument");
    DumpWorld(GameSession::Of(script.Game().Game()), script);
  });
}

}  // namespace game
