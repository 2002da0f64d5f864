/// @file Interface of the scene manager, the one place where the game changes scenes.
#pragma once

#include <string>
#include <utility>

#include "zul/Singleton.h"

namespace engine {
class Scene;
}

namespace gc {

/// Scenes are named by their registered class names, transitions by short names ("FadeBlack");
/// an empty or unknown transition name is a plain cut. Main thread only.
class SceneManager : public zul::SingletonInterface<SceneManager> {
 public:
  /// The first scene, shown without a transition; the history restarts with it.
  virtual void startScene(std::string scene) = 0;
  /// Replaces the running scene; the step replaces the last history entry, so it cannot be
  /// gone back. False when no scene is registered under that name (nothing changes then).
  virtual bool changeScene(std::string scene, std::string transition, float duration) = 0;
  /// As changeScene, but the step is added to the history so that backScene can undo it.
  virtual bool nextScene(std::string scene, std::string transition, float duration) = 0;
  /// As changeScene, but the history gets `below` under the new scene, not made yet: backScene
  /// makes it by name. A start uses it to open a developer scene over the one it would open.
  /// A manager without a history just changes to the scene.
  virtual bool changeSceneOver(std::string below, std::string scene, std::string transition,
                               float duration) {
    (void)below;
    return changeScene(std::move(scene), std::move(transition), duration);
  }
  /// As nextScene, but the new scene is pushed over the running one, which is kept.
  virtual bool nextAddScene(std::string scene, std::string transition, float duration) = 0;
  /// Undoes the last history step with the reverse form of its transition: a kept (pushed-over)
  /// scene is returned to, any other is made anew by name. False without a step to undo.
  virtual bool backScene() = 0;
  /// The scene the manager last made or returned to; it keeps naming the running scene when a
  /// change fails. Null only before the first scene.
  virtual engine::Scene* nowScene() = 0;
};

}  // namespace gc
