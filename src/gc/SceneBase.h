/// @file The base of every scene: a layer that can block touches, the gesture hooks and the flag
/// that tells the game a scene change is running.
#pragma once

#include <vector>

#include "engine/base/Vec.h"
#include "engine/scene/Scene.h"
#include "gc/GestureTracker.h"

namespace engine {
class Event;
class Touch;
namespace ui {
class Layout;
}
}  // namespace engine

namespace gc {

/// Scenes are made by name (gc::NewCall<gc::SceneBase>) and hand themselves to the engine's
/// release pool, so they live on the director's stack and nowhere else.
class SceneBase : public engine::Scene {
 public:
  /// True from the outgoing scene's exit-transition start to the incoming scene's
  /// enter-transition end. Plug-ins that step the game skip their step while it is set.
  static bool g_SceneNowChange;

  /// How long after a tap a second one still makes a double tap, in seconds.
  static constexpr float TAP_WINDOW = 0.2f;

  SceneBase();

  // Gesture hooks, empty here. `back` is the previous location minus the location (the move
  // since the last event, negated) and `total` the start point minus the location (the move
  // since the begin, negated). `change` is the finger distance minus the distance at the
  // pinch's first move, positive when the fingers spread.
  virtual void onTouchStart(const engine::Touch& touch, const engine::Vec2& location);
  virtual void onTouchDoubleTap();
  virtual void onTouchMove(const engine::Touch& touch, const engine::Vec2& location,
                           const engine::Vec2& back, const engine::Vec2& total);
  virtual void onTouchPinch(float change);
  virtual void onTouchEnd(const engine::Touch& touch, const engine::Vec2& location);

  /// Lets the scene itself recognise gestures (the game's scenes leave this to touch nodes).
  void initTouches();
  /// False puts up the full-screen layer that takes the touches meant for every node beneath.
  void touchEnabled(bool on);
  bool isTouchEnabled() const;

  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
  /// Ends the tap window.
  void tapWait(float dt);

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onExitTransitionDidStart() override;

 protected:
  ~SceneBase() override;

 private:
  engine::ui::Layout* m_touchBlocker = nullptr;  // child at z 255
  GestureTracker m_gesture;
};

}  // namespace gc
