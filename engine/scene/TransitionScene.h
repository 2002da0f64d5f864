/// @file A scene that shows the change from the running scene to another over a duration.
///
/// Hooks, in order: the outgoing scene's onExitTransitionDidStart and the incoming scene's
/// onEnter when the transition starts; after the duration, the outgoing scene's onExit, then
/// the incoming scene's onEnterTransitionDidFinish, then the outgoing scene is released. Both
/// scenes keep their schedules running meanwhile, and touches go nowhere. The kind is only how
/// the renderer composes the two scenes.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/TransitionCommand.h"
#include "engine/render/TransitionKind.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
 public:
  /// Null without an incoming scene. The outgoing scene is whatever runs when the director
  /// applies the transition.
  static TransitionScene* create(TransitionKind kind, float duration, Scene* inScene);

  TransitionKind getKind() const { return m_kind; }
  float getDuration() const { return m_duration; }
  /// 0 at the start, 1 at the end.
  float getProgress() const;
  bool isFinished() const { return m_finished; }
  Scene* getInScene() const { return m_in.get(); }
  /// Null until the transition has started, and for a first scene.
  Scene* getOutScene() const { return m_out.get(); }

  bool init() override;
  void onEnter() override;
  void onExit() override;
  /// Draws both scenes into layers and queues their composition.
  void render(Renderer* renderer, const Mat4& eyeTransform, uint32_t flags) override;

  TransitionScene(TransitionKind kind, float duration, Scene* inScene);

 protected:
  ~TransitionScene() override = default;

 private:
  friend class Director;
  /// Holds the outgoing scene (may be null) until the transition goes.
  void begin(Scene* outScene, bool cleanupOut);
  void advance(float dt);

  TransitionKind m_kind;
  float m_duration;
  double m_elapsed = 0.0;  // double: 1/60 s steps must add up to the duration exactly enough
  bool m_finished = false;
  RefPtr<Scene> m_in;
  RefPtr<Scene> m_out;
  bool m_cleanupOut = true;
  TransitionCommand m_command;
};

}  // namespace engine
