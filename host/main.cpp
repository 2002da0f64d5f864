/// @file The desktop application's entry.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <unistd.h>

#include "engine/app/OffscreenView.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "host/DesktopBridge.h"
#include "host/HostApplication.h"
#include "host/Options.h"
#include "host/SdlWindowView.h"
#include "host/StartScene.h"
#include "zul/CoreInit.h"

namespace {

/// A window needs a display; without one (or when told so) the host draws off screen.
bool displayAvailable() {
  const char* headless = std::getenv("STATION_HEADLESS");
  if (headless && std::string(headless) == "1") return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::string absolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char buffer[4096];
  if (!getcwd(buffer, sizeof buffer)) return path;
  return std::string(buffer) + "/" + path;
}

struct Screenshot {
  std::string path;
  bool requested = false;
  bool done = false;
  bool ok = false;

  void request() {
    requested = true;
    engine::captureScreen(
        [this](bool succeeded, const std::string&) {
          done = true;
          ok = succeeded;
        },
        path);
  }
  /// Waits for the file and the report of its writing.
  void finish() {
    engine::Director::instance().getRenderer().getScreenCapture().waitForWrites();
    engine::MainThreadQueue::instance().drain();
  }
};

}  // namespace

int main(int argc, char** argv) {
  host::Options options;
  std::string error;
  if (!host::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "station: %s\n%s", error.c_str(), host::usageText());
    return 2;
  }
  if (options.help) {
    std::fputs(host::usageText(), stdout);
    return 0;
  }
  engine::ImageFileFormat format;
  if (!options.screenshot.empty() && !engine::imageFileFormatFor(options.screenshot, format)) {
    std::fprintf(stderr, "station: --screenshot takes a .png, .jpg or .jpeg file name\n");
    return 2;
  }
  zul::CoreInit();
  engine::FileUtils& files = engine::FileUtils::instance();
  if (!options.assets.empty()) files.setAssetRoot(options.assets);
  if (!options.writable.empty()) files.setWritablePath(options.writable);
  // The engine reads the user's language from the environment, LANGUAGE first.
  if (!options.lang.empty()) setenv("LANGUAGE", options.lang.c_str(), 1);

  host::DesktopBridgeConfig platformConfig;
  platformConfig.screenWidth = options.width;
  platformConfig.screenHeight = options.height;
  const host::DesktopBridge platform(platformConfig);
  // Quitting ends the run loop at a frame boundary, so that everything is torn down in order.
  engine::JavaBridge::instance().setNativeEntry(
      engine::JavaBridge::kExitEntry, [](const std::vector<engine::JavaValue>&) {
        if (engine::View* view = engine::Director::instance().getView()) view->close();
      });

  const bool window = !options.headless && displayAvailable();
  engine::View::setWindowFactory([&](const std::string& title) -> engine::View* {
    std::string why;
    if (window) {
      if (host::SdlWindowView* view =
              host::SdlWindowView::create(title, options.width, options.height, &why)) {
        view->setCloseHandler([&platform] { platform.requestExit(); });
        // Drag thresholds are measured in inches: tell the engine how dense this display is.
        float dpi = 0.0f;
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) engine::Device::setDPI(dpi);
        return view;
      }
      std::fprintf(stderr, "station: no window (%s); drawing off screen\n", why.c_str());
    }
    return engine::OffscreenView::create(options.width, options.height, &why);
  });

  host::HostApplication app([&]() -> engine::Scene* {
    if (options.scene.empty()) return host::StartScene::create();
    engine::Scene* scene = gc::NewCall<gc::SceneBase>(options.scene);
    if (!scene)
      std::fprintf(stderr, "station: no scene is registered as \"%s\"\n", options.scene.c_str());
    return scene;
  });

  Screenshot shot;
  shot.path = absolutePath(options.screenshot);
  engine::Director& director = engine::Director::instance();
  if (!shot.path.empty() && options.frames > 0) {
    // Asked for at the start of the last frame, so that frame is the one written.
    director.getScheduler().schedule(
        [&](float) {
          if (!shot.requested &&
              director.getTotalFrames() + 1 == static_cast<uint64_t>(options.frames))
            shot.request();
        },
        &shot, "host.screenshot", 0.0f, engine::Scheduler::REPEAT_FOREVER, 0.0f, false,
        engine::Scheduler::PRIORITY_SYSTEM);
  }
  int status = app.run(options.frames);
  if (status == 0 && !shot.path.empty()) {
    if (!shot.requested) {
      // Ended by the window or without frames: the screenshot is of one more frame.
      shot.request();
      director.mainLoop(static_cast<float>(director.getAnimationInterval()));
    }
    shot.finish();
    if (!shot.ok) {
      std::fprintf(stderr, "station: the screenshot could not be written to %s\n",
                   shot.path.c_str());
      status = 1;
    }
  }
  director.getScheduler().unscheduleAllForTarget(&shot);
  director.reset();
  engine::View::setWindowFactory(nullptr);
  return status;
}
