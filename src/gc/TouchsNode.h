/// @file Gesture hooks for classes that are not scenes: a hidden node with its own touch
/// listener, attached to a node of the owner's choice.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "gc/GestureTracker.h"

namespace gc {

/// The owner derives from this and calls attachment() once, in its own constructor. The hooks
/// mean what they mean in gc::SceneBase; the tap window is longer, and one finger that stays
/// down after a pinch goes on pinching against where the lifted finger was last seen.
class TouchsNode {
 public:
  static constexpr float TAP_WINDOW = 0.4f;

  /// The name is not used.
  explicit TouchsNode(std::string name = "");
  /// Cuts the hidden node off from this owner, so touches that still reach it call nothing.
  virtual ~TouchsNode();
  TouchsNode(const TouchsNode&) = delete;
  TouchsNode& operator=(const TouchsNode&) = delete;

  virtual void onTouchStart(const engine::Touch& touch, const engine::Vec2& location);
  virtual void onTouchDoubleTap();
  virtual void onTouchMove(const engine::Touch& touch, const engine::Vec2& location,
                           const engine::Vec2& back, const engine::Vec2& total);
  virtual void onTouchPinch(float change);
  virtual void onTouchEnd(const engine::Touch& touch, const engine::Vec2& location);

  /// Listens at the target's place in the scene graph and becomes the target's child.
  void attachment(engine::Node* target);

  /// The hidden node: an engine node that lives as a child of the target.
  class Impl : public engine::Node {
   public:
    explicit Impl(TouchsNode* owner) : m_owner(owner) {}
    ~Impl() override;

    void attachment(engine::Node* target);
    /// Nothing is called any more; the node itself may live on in the target's tree.
    void detachOwner();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// Ends the tap window.
    void tapWait(float dt);

   private:
    TouchsNode* m_owner;  // null once the owner is gone
    engine::Node* m_target = nullptr;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> m_listener;
    bool m_isTouched = false;  // a one-finger begin has been seen; moves before it are ignored
    GestureTracker m_gesture;
    engine::Touch m_pinchTouchA;  // the two fingers of the last two-finger move
    engine::Touch m_pinchTouchB;
  };

 private:
  // Held, so that the node outlives this owner whatever order the two are destroyed in.
  engine::RefPtr<Impl> m_impl;
};

}  // namespace gc
