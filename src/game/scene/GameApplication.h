/// @file The game's application object: what the platform starts, and where its launch and its
/// trips to the background and back become the game's start-up and system messages.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/Application.h"

namespace engine {
class Scene;
}

namespace game {

class GameApplication : public engine::Application {
 public:
  /// The scene the launch asks for by name.
  static constexpr const char* kBootScene = "game::StartScene";
  static constexpr const char* kWindowTitle = "ほるっぺ！";
  static constexpr float kDesignHeight = 1080.0f;
  static constexpr float kDesignWidth = 1920.0f;
  static constexpr float kWideAspect = 1.7777778f;

  /// The platform's native start: makes the one application object of the process, destroying
  /// the one made before, if any. The object lives until the next call or the process exit.
  static GameApplication* nativeInit();
  /// The object nativeInit made, or null.
  static GameApplication* owned();

  GameApplication() = default;

  void initSurfaceAttributes() override;
  /// Sets up the view and the screen figures, creates the system manager and starts the boot
  /// scene (or the one set by setBootScene). Always true.
  bool onLaunchFinished() override;
  /// Each goes out once per real change: a repeated report is ignored.
  void onEnterBackground() override;
  void onEnterForeground() override;
  /// Quitting saves as going to the background does (a game already there has saved).
  void onQuit() override;
  void onFileDrop(int count, char** paths) override;

  bool isForeground() const { return m_foreground; }

  /// A registered scene to start in place of the boot scene (for development).
  void setBootScene(std::string name) { m_bootScene = std::move(name); }
  /// What to show when the boot scene is not registered; nothing when unset.
  void setFallbackScene(std::function<engine::Scene*()> make) { m_fallback = std::move(make); }

 private:
  void startBootScene();

  bool m_foreground = true;
  std::string m_bootScene = kBootScene;
  std::function<engine::Scene*()> m_fallback;
};

}  // namespace game
