/// @file The scene manager: scenes made by name, wrapped in named transitions, and the history
/// that backScene walks back along.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gc/SceneManager.h"
#include "zul/ClassRegistry.h"
#include "zul/OneHandle.h"

namespace engine {
class TransitionScene;
}

namespace gc {

class SceneManagerImplement : public zul::ManagerImp,
                              public zul::OneHandlePre,
                              public zul::SingletonImplement<SceneManager> {
 public:
  /// Makes a transition of the given seconds that ends showing the scene.
  using TransitionFactory = std::function<engine::TransitionScene*(float, engine::Scene*)>;

  struct TransitionData {
    TransitionFactory forward;  // going to a scene
    TransitionFactory back;     // leaving, by backScene, a scene reached with `forward`
  };

  /// One step on the way back.
  struct MoveStatus {
    std::string scene;       // registered name
    std::string transition;  // that reached it; "" for the first scene
    float duration = 0.0f;
    bool pushed = false;  // on the director's stack over the scene before it
  };

  /// Fills the transition table and publishes the manager.
  SceneManagerImplement();

  void startScene(std::string scene) override;
  bool changeScene(std::string scene, std::string transition, float duration) override;
  bool nextScene(std::string scene, std::string transition, float duration) override;
  bool changeSceneOver(std::string below, std::string scene, std::string transition,
                       float duration) override;
  bool nextAddScene(std::string scene, std::string transition, float duration) override;
  bool backScene() override;
  engine::Scene* nowScene() override { return m_currentScene; }

  /// Adds a name to the transition table, or replaces both factories of a known one.
  void addTransitionMap(const std::string& name, TransitionFactory forward, TransitionFactory back);

 private:
  enum class Step { Change, Next, Add };

  /// The 42 named transitions of the game, each with its back form.
  void registerTransitions();

  bool moveTo(const std::string& scene, const std::string& transition, float duration, Step step);
  /// The scene wrapped in the named transition's forward or back form, or the scene itself.
  engine::Scene* wrap(const std::string& transition, bool back, float duration,
                      engine::Scene* scene) const;

  std::unordered_map<std::string, TransitionData> m_transitions;
  engine::Scene* m_currentScene = nullptr;  // not owned: scenes belong to the director's stack
  std::vector<MoveStatus> m_history;        // oldest first
};

}  // namespace gc
