/// @file The application the host runs until the game brings its own: it opens the view,
/// shows the first scene it is given, and follows the window into the background and back.
#pragma once

#include <functional>
#include <string>

#include "engine/app/Application.h"

namespace engine {
class Scene;
}

namespace host {

class HostApplication : public engine::Application {
 public:
  /// Makes the first scene once the view exists; null fails the launch.
  using SceneFactory = std::function<engine::Scene*()>;

  explicit HostApplication(SceneFactory firstScene) : m_firstScene(std::move(firstScene)) {}

  /// Opens the view (View::createWindow), sets the 1/60 s frame interval and runs the first
  /// scene. False when no scene could be made.
  bool onLaunchFinished() override;
  void onEnterBackground() override;
  void onEnterForeground() override;
  /// Logs the names: nothing in the host takes files yet.
  void onFileDrop(int count, char** paths) override;

 private:
  SceneFactory m_firstScene;
};

}  // namespace host
