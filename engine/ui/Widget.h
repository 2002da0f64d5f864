/// @file The base of every UI widget: enabled and bright states, touch handling with its
/// events, propagation to scrolling ancestors, custom size and content adaptation.
///
/// Touches. A touch-enabled widget listens one touch at a time at its scene-graph priority and
/// claims a touch that begins inside its content rectangle (and inside every clipping ancestor)
/// while it and its ancestor widgets are visible and enabled. Its listener gets BEGAN, then MOVED,
/// then ENDED when the finger lifts inside the widget or CANCELED when it lifts outside (or the
/// touch is cancelled). A swallowing widget (the default) keeps the touch from everything below
/// it; a full-screen touch-enabled layout so blocks the screen.
///
/// Propagation. Before it reports a phase, a widget hands it to the nearest ancestor widget's
/// interceptTouchEvent, which passes it on upward by default. Scroll views use this to scroll
/// when a drag starts on a button inside them: once the drag passes the threshold they take the
/// touch over, and the widget reports CANCELED at once and nothing more for that touch.
///
/// Renderers. What a widget shows (its picture, its title label) are protected children: drawn,
/// entered, tinted and faded with the widget, but not among getChildren(), so a walk over the
/// tree finds only what the layout file or the game put there. They never take touches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/render/Program2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;

namespace ui {

class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Ref* sender)>;

  /// How far (in design units) a touch must travel before a scroll view takes it over.
  static constexpr float kDragThreshold = 10.0f;

  static Widget* create();
  bool init() override;

  // --- states -------------------------------------------------------------------------------
  /// A disabled widget takes no touches; how it looks is the bright state's business.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  /// Not bright: the dimmed (disabled) look.
  virtual void setBright(bool bright);
  bool isBright() const { return m_bright; }
  /// Pressed: a touch is down on the widget and still inside it.
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return m_highlighted; }

  // --- touches ------------------------------------------------------------------------------
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchEnabled; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return m_swallowTouches; }
  void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
  bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }
  void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
  /// Called after ENDED.
  void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

  /// The world point lies in the content rectangle (drawn by the default camera's 2D space).
  virtual bool hitTest(const Vec2& worldPoint) const;
  /// Every clipping ancestor contains the world point.
  bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
  /// A descendant's touch phase. The default passes it to the nearest ancestor widget.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
  /// An ancestor took the touch over: CANCELED now, nothing more for this touch.
  void cancelTouchFromParent();

  const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
  const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
  const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

  /// The listener's handlers; public so that subclasses of subclasses can chain them.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

  // --- size ---------------------------------------------------------------------------------
  /// Sets the custom size; it becomes the content size unless the widget adapts to its content.
  void setContentSize(const Size& size) override;
  const Size& getCustomSize() const { return m_customSize; }
  /// true: the content size follows what the widget shows (its picture, its text); false: the
  /// custom size holds and the picture or text is fitted into it.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
  /// The size of what the widget shows, before fitting.
  virtual Size getVirtualRendererSize() const { return getContentSize(); }
  /// The node that shows the widget's content (a picture or a label), or null.
  virtual Node* getVirtualRenderer() { return nullptr; }

  // --- look ---------------------------------------------------------------------------------
  virtual void setFlippedX(bool flipped) { m_flippedX = flipped; }
  virtual void setFlippedY(bool flipped) { m_flippedY = flipped; }
  bool isFlippedX() const { return m_flippedX; }
  bool isFlippedY() const { return m_flippedY; }
  /// Applied to every renderer.
  virtual void setProgram(Program2D program);
  Program2D getProgram() const { return m_program; }

  /// The nearest ancestor that is a widget.
  Widget* getWidgetParent() const;

  // --- the protected children's share of the node's duties ---------------------------------
  void onEnter() override;
  void onExit() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void cleanup() override;
  void setCameraMask(uint16_t mask, bool applyToChildren = true) override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 public:
  Widget() = default;

 protected:
  ~Widget() override;

  /// Protected children draw in z order, under the widget's ordinary children.
  void addProtectedChild(Node* child, int localZOrder = 0);
  void removeProtectedChild(Node* child);
  const std::vector<Node*>& getProtectedChildren() const { return m_protected; }

  /// The content size changed: fit the renderers.
  virtual void onSizeChanged() {}
  /// What is shown changed size: follow it when adapting.
  void updateContentSizeWithContent();
  /// The state to show changed (normal, pressed, or dimmed when not bright).
  virtual void onPressStateChanged() {}
  /// The widget's own drawing, before its protected children.
  virtual void drawSelf(Renderer* /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {}
  void updateColor() override;

  /// For subclasses that react to touches themselves (check boxes toggle on release).
  virtual void releaseUpEvent();
  virtual void cancelUpEvent();
  void pushDownEvent();
  void moveEvent();
  void propagateTouchEvent(TouchEventType type, Touch* touch);
  bool isTouchStolen() const { return m_touchStolen; }

 private:
  bool isAncestorsEnabled() const;

  bool m_enabled = true;
  bool m_bright = true;
  bool m_highlighted = false;
  bool m_touchEnabled = false;
  bool m_swallowTouches = true;
  bool m_propagateTouchEvents = true;
  bool m_touchStolen = false;
  int m_touchId = -1;
  bool m_ignoreSize = false;
  bool m_flippedX = false;
  bool m_flippedY = false;
  Program2D m_program = Program2D::Ordinary;
  Size m_customSize;
  Vec2 m_touchBeganPosition;
  Vec2 m_touchMovePosition;
  Vec2 m_touchEndPosition;
  TouchCallback m_touchCallback;
  ClickCallback m_clickCallback;
  RefPtr<EventListenerTouchOneByOne> m_listener;
  std::vector<Node*> m_protected;  // retained
};

/// The grey-scale or ordinary 2D program on a sprite, a label, or a widget and its renderers.
/// False for other nodes (and null).
bool setProgram2D(Node* node, Program2D program);

}  // namespace ui
}  // namespace engine
