// The front end's three ways of showing the engine's App, for the client's main: a window on the desktop or
// phone, pictures for the headless runner's "screenshot NAME" command, and one picture of a screen from the
// command line. Each draws the world's tile maps under the interface when given where to find them.
#pragma once

#include <filesystem>
#include <string>

#include "base/result.h"
#include "engine/core/clock.h"
#include "engine/runner/app.h"
#include "engine/runner/script_runner.h"
#include "engine/tilemap/world_layers.h"

namespace engine::sdl {

class FrontEnd {
 public:
  // Opens the window and runs app in it until the window is closed, its sound playing through SDL_mixer;
  // app already holds its first screen.
  // Returns the process's exit status; a window that cannot open is reported on standard error.
  static int RunWindow(App& app, const std::string& title, WorldLayersSource layers = {});

  // The runner's screenshot hook: the current frame saved as folder/NAME.png (SDL starts offscreen at the
  // first picture). NAME must be a plain file name: no folder, no "..".
  static ScriptRunner::ScreenshotHook ScreenshotsInto(App& app, std::filesystem::path folder,
                                                      WorldLayersSource layers = {});

  // Loads scene into app, runs frames frames of 1/60 s on clock, and saves the last frame to file.
  static base::Result<> RenderToPng(App& app, VirtualClock& clock, const std::string& scene, long frames,
                                 const std::filesystem::path& file, const WorldLayersSource& layers = {});
};

}  // namespace engine::sdl
