/// @file The director: the scene stack, scene changes, and the frame loop.
///
/// One frame (mainLoop):
///   1. the scheduler's update (actions first, then every scheduled callback);
///   2. the main-thread queue is drained, so work queued during the update runs at its end;
///   3. the pending scene change is applied: only the last request of the frame counts, and
///      a superseded scene is released without ever being entered. A transition that has run
///      its time (or is interrupted by a new request) completes here;
///   4. the running scene is drawn, once per camera, through the renderer;
///   5. the autorelease pool is drained.
/// While the animation is stopped (the application is in the background) no frame runs at all.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/ViewArea.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class TransitionScene;
class View;

class Director {
 public:
  /// Receives the scene that a pop reveals and returns what to show instead: the scene itself,
  /// a transition wrapping it, or null for the scene itself.
  using PopWrapper = std::function<Scene*(Scene* revealed)>;

  static Director& instance();

  Scheduler& getScheduler() { return *m_scheduler; }
  ActionManager& getActionManager() { return *m_actionManager; }
  EventDispatcher& getEventDispatcher() { return *m_eventDispatcher; }
  Renderer& getRenderer() { return *m_renderer; }

  /// Retains the view (null: none).
  void setView(ViewArea* view) { m_view = view; }
  /// The view as the class the caller knows it by: engine/app's View unless asked for another
  /// (the director itself only knows the area in sight, so the cast is the caller's, who has
  /// included the view's header).
  template <class V = View>
  V* getView() const {
    return static_cast<V*>(m_view.get());
  }
  /// Of the view; zero without one.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  // --- scenes (requests take effect at step 3 of the next frame) ------------------------------
  /// The first scene; with scenes already on the stack it behaves as replaceScene.
  void runWithScene(Scene* scene);
  /// Replaces the top of the stack; the old scene is cleaned up and released.
  void replaceScene(Scene* scene);
  /// Puts the scene on top; the one below exits but is kept.
  void pushScene(Scene* scene);
  /// Asks to remove the top scene. The wrapper is called at once with the scene below, and what
  /// it returns is shown in its place (a transition wrapping that scene shows the way back to
  /// it). False (wrapper not called) when fewer than two scenes are on the stack.
  bool popScene(const PopWrapper& wrap = nullptr);
  /// The scene on top of the stack (a transition while one runs), null before the first scene
  /// has been applied.
  Scene* getRunningScene() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }
  size_t getSceneStackSize() const { return m_stack.size(); }
  bool hasPendingScene() const { return m_request.kind != Request::Kind::None; }

  // --- frames ---------------------------------------------------------------------------------
  /// One frame of dt seconds: deterministic, for tests and fixed-step hosts.
  void mainLoop(float dt);
  /// One frame timed by the wall clock (0 for the first frame after start or startAnimation).
  void mainLoop();
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return m_animating; }
  void setAnimationInterval(double seconds) { m_interval = seconds; }
  double getAnimationInterval() const { return m_interval; }
  /// The dt of the frame being run.
  float getDeltaTime() const { return m_deltaTime; }
  uint64_t getTotalFrames() const { return m_frames; }
  /// Whether the frame statistics are drawn over the scene.
  void setDisplayStats(bool on);
  bool isDisplayStats() const;

  /// Ends every scene (exit hooks, cleanup, release), drops pending work and returns the
  /// director to its starting state, view and renderer backend included. For shutdown and
  /// tests.
  void reset();

 private:
  struct Request {
    enum class Kind { None, Replace, Push, Pop };
    Kind kind = Kind::None;
    RefPtr<Scene> scene;
  };

  Director();
  void scheduleActions();
  void request(Request::Kind kind, Scene* scene);
  bool refusedAsOnStack(const Scene* scene) const;
  void applySceneChange();
  void drawScene();
  void applyRequest(const Request& r);
  void applyTransition(const Request& r, TransitionScene* transition);
  void completeTransition(TransitionScene* transition);
  static void enter(Scene* scene);
  static void exit(Scene* scene, bool cleanup);

  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  std::unique_ptr<EventDispatcher> m_eventDispatcher;
  std::unique_ptr<Renderer> m_renderer;
  RefPtr<ViewArea> m_view;
  std::vector<RefPtr<Scene>> m_stack;
  Request m_request;
  bool m_animating = true;
  bool m_inFrame = false;
  double m_interval = 1.0 / 60.0;
  float m_deltaTime = 0.0f;
  uint64_t m_frames = 0;
  bool m_hasLastTick = false;
  std::chrono::steady_clock::time_point m_lastTick;
};

/// The capture of the director's renderer (see ScreenCapture).
void captureScreen(const ScreenCapture::Callback& afterCaptured, const std::string& filename);

}  // namespace engine
