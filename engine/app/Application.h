/// @file The application: the callbacks the platform calls, and the loop that runs the frames.
///
/// What an application (the game's) must provide: onLaunchFinished, which sets up the view's
/// design resolution and the first scene and returns whether to go on. The other callbacks are
/// optional: initSurfaceAttributes (before the surface exists), onEnterBackground and
/// onEnterForeground (the platform minimised or restored the application; the usual response
/// stops or restarts the director's animation), onQuit (the run is over) and onFileDrop. All run
/// on the main thread.
#pragma once

#include <string>

namespace engine {

class Application {
 public:
  /// The application constructed last and still alive, or null.
  static Application* getInstance();

  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Called by the host before it creates the view; set View::setSurfaceAttributes here.
  virtual void initSurfaceAttributes() {}
  virtual bool onLaunchFinished() = 0;
  virtual void onEnterBackground() {}
  virtual void onEnterForeground() {}
  /// The run loop has ended (the view closed, the frames ran out or a quit was asked for); the
  /// scenes are still in place. Called once per run, after a launch that succeeded.
  virtual void onQuit() {}
  /// count zero-terminated paths of the files dropped on the window.
  virtual void onFileDrop(int /*count*/, char** /*paths*/) {}

  /// The two-letter code of the user's language ("ja", "en", ...) from the environment
  /// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, in that order); "en" when none names one.
  static std::string getCurrentLanguageCode();

  /// Calls initSurfaceAttributes and onLaunchFinished, then runs frames until the view closes,
  /// requestQuit is called or `frames` frames have run, and then onQuit
  /// (-1: no limit). A headless view runs each frame with the animation interval as its dt, and
  /// without waiting when `frames` is given; a window, and a headless run without a limit, are
  /// paced to the interval (a window's frames timed by the clock). Without a view
  /// after the launch, a headless one is made. Returns 0, or 1 when the launch failed. The
  /// scenes are left in place (the host may still read the last frame): Director::reset()
  /// ends them.
  int run(int frames = -1);

  /// Asks the run loop to end at the next frame boundary. Safe to call from a signal handler.
  static void requestQuit();
  static bool isQuitRequested();
};

}  // namespace engine
