/// @file A layer that shows a movable container through a clipped window: one finger drags
/// it, a released drag glides on, content pulled past its edges springs back, two fingers zoom.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/ActionTween.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/render/CustomCommand.h"
#include "engine/scene/CommandPool.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace gc {

/// Unlike an ordinary scroll view it judges a release by the finger's last motion: a release
/// after the finger rested about a tenth of a second, or after a last step shorter than 3
/// units, does not glide. The view's own content size is the window (viewSize);
/// getContentSize() and setContentSize() through this class are the container's.
class GCScrollView : public engine::Layer, public engine::ActionTweenDelegate {
 public:
  enum class Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
  /// Microseconds of a clock that never goes back.
  using Clock = std::function<int64_t()>;

  /// How far a finger travels, in inches, before a drag moves the content.
  static constexpr float kDragThresholdInches = 0.04375f;
  /// A release this long (microseconds) after the last move neither glides nor springs back.
  static constexpr int64_t kRestBeforeRelease = 100999;
  /// The glide speed keeps this share of itself every frame.
  static constexpr float kGlideDecay = 0.7f;
  /// Seconds of an animated scroll or zoom.
  static constexpr float kAnimationTime = 0.15f;
  /// How far past its edges a glide may carry the content, as a share of the window.
  static constexpr float kInsetShare = 0.2f;

  /// Autoreleased; without a container a new layer anchored at its bottom left is made.
  static GCScrollView* create(const engine::Size& viewSize, engine::Node* container = nullptr);
  /// A 200 x 200 window.
  static GCScrollView* create();
  bool init() override;
  bool initWithViewSize(const engine::Size& viewSize, engine::Node* container = nullptr);

  // --- window and container -----------------------------------------------------------------
  void setViewSize(const engine::Size& size);
  const engine::Size& getViewSize() const { return m_viewSize; }
  /// The container's; setting also recomputes the glide limits.
  const engine::Size& getContentSize() const;
  void setContentSize(const engine::Size& size) override;
  void updateInset();
  /// Null is ignored. Everything the view held goes (cleaned up); the node is anchored at its
  /// bottom left.
  void setContainer(engine::Node* container);
  engine::Node* getContainer() const { return m_container; }
  /// The container goes into the view, every other node into the container.
  void addChild(engine::Node* child);
  void addChild(engine::Node* child, int localZOrder);
  void addChild(engine::Node* child, int localZOrder, int tag);
  void addChild(engine::Node* child, int localZOrder, const std::string& name);

  void setDirection(Direction direction) { m_direction = direction; }
  Direction getDirection() const { return m_direction; }
  void setBounceable(bool bounceable) { m_bounceable = bounceable; }
  bool isBounceable() const { return m_bounceable; }
  void setClippingToBounds(bool clipping) { m_clippingToBounds = clipping; }
  bool isClippingToBounds() const { return m_clippingToBounds; }

  // --- offsets ------------------------------------------------------------------------------
  engine::Vec2 getContentOffset() const;
  /// Not bounceable, the offset is held between minContainerOffset() and (0, 0). Animated,
  /// the container moves there over kAnimationTime.
  void setContentOffset(const engine::Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const engine::Vec2& offset, float seconds);
  engine::Vec2 minContainerOffset() const;
  engine::Vec2 maxContainerOffset() const;
  /// Brings the container back inside the allowed offsets on the axes that scroll.
  void relocateContainer(bool animated);

  // --- zoom ---------------------------------------------------------------------------------
  float getZoomScale() const;
  /// Held between the zoom limits (both 1); the pinch midpoint, or else the window's centre,
  /// stays in place.
  void setZoomScale(float scale);
  void setZoomScale(float scale, bool animated);
  void setZoomScaleInDuration(float scale, float seconds);
  /// Key "zoomScale": the zoom tween.
  void updateTweenAction(float value, const std::string& key) override;

  // --- queries and the rest -----------------------------------------------------------------
  /// The window, in the container's space, meets the node's bounding box.
  bool isNodeVisible(const engine::Node* node) const;
  /// Pause or resume the container and its children (a callback's sender is ignored); the
  /// node's own pause() and resume() are untouched.
  using engine::Layer::pause;
  using engine::Layer::resume;
  void pause(engine::Ref* sender);
  void resume(engine::Ref* sender);
  /// The window in world space.
  engine::Rect getViewRect() const;

  /// Replaces the listener; disabling also forgets the fingers.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchListener.get() != nullptr; }
  bool isDragging() const { return m_dragging; }
  bool isTouchMoved() const { return m_touchMoved; }
  /// For tests: the clock of the rest rule; empty restores the monotonic system clock.
  void setClock(Clock clock) { m_clock = std::move(clock); }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onTouchMoved(engine::Touch* touch, engine::Event* event);
  void onTouchEnded(engine::Touch* touch, engine::Event* event);
  void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  /// Draws the subtree cut to the window, within whatever clipping is already in force.
  void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
             uint32_t parentFlags) override;

 public:
  GCScrollView() = default;

 protected:
  ~GCScrollView() override = default;

 private:
  struct Clip {
    engine::CustomCommand begin;
    engine::CustomCommand end;
    bool scissorWasOn = false;
    engine::Rect parentScissorRect;
  };

  void glide();
  void stoppedAnimatedScroll();
  bool holds(const engine::Touch* touch) const;
  /// Distance of the first two fingers in the container's space.
  float fingerDistance() const;
  int64_t now() const;

  engine::Node* m_container = nullptr;  // a child of the view
  engine::Size m_viewSize;
  Direction m_direction = Direction::BOTH;
  bool m_bounceable = true;
  bool m_clippingToBounds = true;
  float m_minScale = 1.0f;
  float m_maxScale = 1.0f;
  std::vector<engine::Touch*> m_touches;
  engine::Vec2 m_touchPoint;
  float m_touchLength = 0.0f;
  engine::Vec2 m_scrollDistance;
  bool m_dragging = false;
  bool m_touchMoved = false;
  engine::Vec2 m_minInset;
  engine::Vec2 m_maxInset;
  int64_t m_lastMoveTime = 0;
  engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener;
  Clock m_clock;
  engine::CommandPool<Clip> m_clips;
};

}  // namespace gc
