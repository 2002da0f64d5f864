/// @file The post-effect test scene: the 3D test view drawn into a frame buffer and shown, left
/// of the middle, through the post-processing sprite, with its three intermediate pictures
/// right of the middle.
#pragma once

#include "devtools/BasicScene.h"
#include "gc/SceneBase.h"
#include "gc/TouchsNode.h"

namespace lab {

class PostEffectSprite;

/// Registered as "lab::PostEffectScene"; the experiment menu's "ポストエフェクト" opens it.
class PostEffectScene : public gc::SceneBase, public gc::TouchsNode {
 public:
  PostEffectScene();

  void onTouchStart(const engine::Touch& touch, const engine::Vec2& location) override;
  void onTouchDoubleTap() override;
  void onTouchMove(const engine::Touch& touch, const engine::Vec2& location,
                   const engine::Vec2& back, const engine::Vec2& total) override;
  void onTouchPinch(float change) override;
  void onTouchEnd(const engine::Touch& touch, const engine::Vec2& location) override;

  PostEffectSprite* getPostEffectSprite() const { return m_sprite; }

 protected:
  ~PostEffectScene() override;

 private:
  void setupScene();

  engine::Node* m_uiNode = nullptr;  // the game manager's
  engine::Node* m_3dNode = nullptr;  // the game manager's
  OrbitGestures m_gestures;
  PostEffectSprite* m_sprite = nullptr;  // a child of the UI node
};

}  // namespace lab
