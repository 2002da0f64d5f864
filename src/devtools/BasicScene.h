/// @file The simplest 3D scene: two models of the model lists under the orbit camera, turned
/// with one finger and zoomed with two, with none of the game's logic.
#pragma once

#include "engine/scene/Node.h"
#include "gc/SceneBase.h"
#include "gc/TouchsNode.h"

namespace lab {

/// Orbit gestures shared by the 3D test scenes: one finger turns the camera by 0.1 degree per
/// point moved, two fingers zoom between kMinLength and kMaxLength from the length the camera
/// had when the touch began.
struct OrbitGestures {
  static constexpr float kTurnPerPoint = 0.1f;
  static constexpr float kZoomPerPoint = 0.1f;
  static constexpr float kMinLength = 10.0f;
  static constexpr float kMaxLength = 40.0f;

  void start();
  void move(const engine::Vec2& back);
  void pinch(float change);

  float pinchStartLength = 0.0f;
};

/// The camera pose, the two lights and the two models both 3D test scenes show.
void setupOrbitView(engine::Node* scene, engine::Node* world);

/// Registered as "lab::BasicScene"; the experiment menu's "ベーシック" opens it.
class BasicScene : public gc::SceneBase, public gc::TouchsNode {
 public:
  BasicScene();

  void onTouchStart(const engine::Touch& touch, const engine::Vec2& location) override;
  void onTouchDoubleTap() override;
  void onTouchMove(const engine::Touch& touch, const engine::Vec2& location,
                   const engine::Vec2& back, const engine::Vec2& total) override;
  void onTouchPinch(float change) override;
  void onTouchEnd(const engine::Touch& touch, const engine::Vec2& location) override;

  float getPinchStartLength() const { return m_gestures.pinchStartLength; }

 protected:
  ~BasicScene() override;

 private:
  void setupScene();

  engine::Node* m_3dNode = nullptr;  // the game manager's
  OrbitGestures m_gestures;
};

}  // namespace lab
