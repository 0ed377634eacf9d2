/*
 * Runs the App in one of three ways: live in a window, through a hook that saves the current frame
 * when called, or stepped a given number of frames and saved once. Runtime errors thrown while SDL
 * is in use come back as results: an exit status for the window, a base::Error for pictures. Both
 * picture paths go from the app's world through SceneRenderer to a render list, which
 * OffscreenRenderer draws and saves.
 */
#include "engine/sdl/front_end.h"

#include <iostream>
#include <memory>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/platform/error_log.h"
#include "engine/sdl/app_frame_source.h"
#include "engine/sdl/offscreen_renderer.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/sdl_mixer_output.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/sdl_text_input_host.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"

namespace engine::sdl {

namespace {
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The window's sound for as long as it is open; silent, with a log line, when no audio device opens.
class WindowSound {
 public:
  WindowSound() {
    base::Result<std::unique_ptr<SdlMixerOutput>> opened = SdlMixerOutput::Open();
    if (opened) Output = std::move(opened.Value());
    else ErrorLog::Write("No sound: " + opened.Error().Message);
    Audio::Current().UseOutput(Output.get());
  }
  // Runs before the Output member is destroyed, so Audio is not left pointing at a freed mixer.
  ~WindowSound() { Audio::Current().UseOutput(nullptr); }
  WindowSound(const WindowSound&) = delete;
  WindowSound& operator=(const WindowSound&) = delete;

 private:
  std::unique_ptr<SdlMixerOutput> Output;
};

WorldLayers LayersOf(const WorldLayersSource& layers, const World& world) {
  return layers ? layers(world) : WorldLayers{};
}
}  // namespace

int FrontEnd::RunWindow(App& app, const std::string& title, WorldLayersSource layers) {
  try {
    // The order of these locals matters: they are destroyed in reverse, so the loop, text input,
    // source and sound go before the window, and the window before the SDL session.
    SdlSession session(SdlSession::Display::Window);
    Window window(title);
    WindowSound sound;
    AppFrameSource source(app, std::move(layers));
    SdlTextInputHost textInput(window.Renderer());
    WindowLoop loop(window, source);
    loop.Run();
    return 0;
  } catch (const std::runtime_error& error) {
    std::cerr << "tierlands: " << error.what() << "\n";
    return 1;
  }
}

ScriptRunner::ScreenshotHook FrontEnd::ScreenshotsInto(App& app, std::filesystem::path folder,
                                                       WorldLayersSource layers) {
  // std::function needs a callable that can be copied and a unique_ptr cannot be, hence the
  // shared_ptr around it; copies of the hook share one renderer. The app is captured by reference
  // and must outlive the hook.
  auto renderer = std::make_shared<std::unique_ptr<OffscreenRenderer>>();
  auto scenes = std::make_shared<SceneRenderer>();
  return [&app, folder = std::move(folder), layers = std::move(layers), renderer,
          scenes](const std::string& name) -> base::Result<> {
    if (!IsPlainFileName(name)) {
      return base::Error::BadArgument("a screenshot name is a plain file name, not '" + name + "'");
    }
    try {
      // If the constructor throws, the pointer stays null and the next screenshot tries again.
      if (!*renderer) *renderer = std::make_unique<OffscreenRenderer>();
      (*renderer)->Draw(scenes->Frame(app.Game(), LayersOf(layers, app.Game())));
      (*renderer)->SavePng(folder / (name + ".png"));
      return {};
    } catch (const std::runtime_error& error) {
      return base::Error::Unavailable(error.what());
    }
  };
}

base::Result<> FrontEnd::RenderToPng(App& app, VirtualClock& clock, const std::string& scene, long frames,
                                     const std::filesystem::path& file, const WorldLayersSource& layers) {
  if (frames < 0) return base::Error::BadArgument("the number of frames cannot be negative");
  base::Result<> loaded = app.Game().LoadScene(scene);
  if (!loaded) return loaded;
  for (long i = 0; i < frames; ++i) {
    clock.Advance(ScriptRunner::FrameSeconds);
    app.Step(ScriptRunner::FrameSeconds);
  }
  try {
    OffscreenRenderer renderer;
    SceneRenderer scenes;
    renderer.Draw(scenes.Frame(app.Game(), LayersOf(layers, app.Game())));
    renderer.SavePng(file);
    return {};
  } catch (const std::runtime_error& error) {
    return base::Error::Unavailable(error.what());
  }
}

}  // namespace engine::sdl
