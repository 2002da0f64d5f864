/// @file A scrolling panel: an inner container moved by drags, with inertia, bounds and an
/// optional bounce, and scrolls driven by code.
///
/// The inner container (anchor at its bottom left) is at least as large as the view. Its
/// position is kept within the bounds where it covers the view: x from view width - inner
/// width up to 0, y from view height - inner height up to 0; y at its lowest shows the top of
/// the content. With bounce on, a drag may pull past the bounds against resistance and the
/// content springs back when released.
///
/// Drags come from the view's own touches and from touches that begin on widgets inside it
/// (through interceptTouchEvent): once such a touch travels past Widget::kDragThreshold the
/// view takes it over and the widget's tap is cancelled. One finger scrolls at a time.
///
/// Scroll views inside scroll views all follow a touch that begins in the innermost one. When
/// it passes the threshold, the innermost of them that scrolls along the drag's main direction
/// (and has room to, or bounces) takes it and the others let go; when none does, the innermost
/// one past the threshold along its own axes takes it. So a sideways drag on a vertical list
/// inside a horizontal page view turns the page, and an upward one scrolls the list.
///
/// With the scroll bar on, a thin bar over the content shows which part of it is in view: along
/// the right edge when scrolling vertically, along the bottom edge when scrolling horizontally,
/// its length the visible share of the content. Content that fits the view shows no bar.
#pragma once

#include <deque>
#include <functional>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

class ScrollView : public Layout {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
  enum class EventType {
    SCROLL_TO_TOP,
    SCROLL_TO_BOTTOM,
    SCROLL_TO_LEFT,
    SCROLL_TO_RIGHT,
    SCROLLING,
    BOUNCE_TOP,
    BOUNCE_BOTTOM,
    BOUNCE_LEFT,
    BOUNCE_RIGHT,
    AUTOSCROLL_ENDED,
  };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;

  static ScrollView* create();
  bool init() override;

  virtual void setDirection(Direction direction);
  Direction getDirection() const { return m_direction; }
  /// Children added by code and by layout files go here.
  Layout* getInnerContainer() const { return m_inner; }
  /// Grown to the view's size where smaller; the content's top edge stays where it was.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const { return m_inner->getContentSize(); }
  /// Kept within the bounds.
  void setInnerContainerPosition(const Vec2& position);
  Vec2 getInnerContainerPosition() const { return m_inner->getPosition(); }

  void setBounceEnabled(bool enabled) { m_bounce = enabled; }
  bool isBounceEnabled() const { return m_bounce; }
  void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
  bool isInertiaScrollEnabled() const { return m_inertia; }
  void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
  bool isScrollBarEnabled() const { return m_scrollBar; }
  /// In the view's coordinates; empty (zero size) when that bar is not shown.
  Rect getScrollBarRect(bool vertical) const;

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  /// 0 is the top (the left), 100 the bottom (the right).
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  /// Attenuated scrolls slow down toward their end.
  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  void startAutoScrollToDestination(const Vec2& position, float seconds, bool attenuated);
  /// Stops every motion not driven by a finger: auto scrolls, springs and glides.
  void stopAutoScroll();
  bool isAutoScrolling() const { return m_auto.active; }
  /// A finger is moving the content (past the threshold).
  bool isDragging() const { return m_dragging; }

  void addEventListener(EventCallback callback) { m_callback = std::move(callback); }

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

  void update(float dt) override;
  /// Empties the inner container; the container itself stays.
  void removeAllChildren(bool cleanup = true) override;

  /// Bounds of the inner container's position.
  Vec2 getMinPosition() const;
  Vec2 getMaxPosition() const { return Vec2(); }

 public:
  ScrollView() = default;

 protected:
  ~ScrollView() override = default;
  void onSizeChanged() override;
  void drawOverChildren(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  /// The inner container moved (drag, inertia, auto scroll, or code).
  virtual void onInnerContainerMoved() {}
  /// A drag ended: by default inertia, or the spring back when out of bounds.
  virtual void onDragReleased(const Vec2& velocity);
  /// A touch ended, or went to another view, without dragging this one (it may have stopped
  /// an automatic scroll).
  virtual void onReleasedWithoutDrag();
  /// Whether the touch that just ended had turned into a drag.
  bool wasLastTouchDragged() const { return m_lastTouchDragged; }
  void notify(EventType type);
  /// Moves to the position as it is (out of bounds allowed), reporting what changed.
  void moveInnerTo(const Vec2& position);
  Vec2 clampToBounds(const Vec2& position) const;
  bool isTracking() const { return m_trackId >= 0; }

 private:
  Vec2 restrict(const Vec2& delta) const;
  /// Scrolls along the direction (horizontal or vertical) with room to move or a bounce.
  bool canScrollAlong(bool horizontal) const;
  void handlePress(Touch* touch);
  /// `sender` is the widget the touch began on: this view or one inside it.
  void handleMove(Touch* touch, Widget* sender);
  void handleRelease(Touch* touch);
  /// The touch passed the threshold here: picks the view among those following it that drags,
  /// and lets the others go.
  void handOver(Touch* touch, Widget* sender);
  /// Another view took the touch.
  void dropTouch();
  /// Follows the finger from the last location it was followed to.
  void dragTo(const Vec2& location);

  struct Sample {
    Vec2 delta;
    float time;
  };
  struct AutoScroll {
    bool active = false;
    Vec2 from;
    Vec2 to;
    float duration = 0;
    float elapsed = 0;
    bool attenuated = false;
  };

  Layout* m_inner = nullptr;  // a child
  Direction m_direction = Direction::VERTICAL;
  bool m_bounce = false;
  bool m_inertia = true;
  bool m_scrollBar = true;
  int m_trackId = -1;
  bool m_dragging = false;
  bool m_lastTouchDragged = false;
  Vec2 m_pressLocation;
  Vec2 m_lastLocation;  // where the content last followed the finger to
  std::deque<Sample> m_samples;
  float m_clock = 0;
  Vec2 m_velocity;
  AutoScroll m_auto;
  EventCallback m_callback;
  SpriteVertex m_barQuads[8];
  CommandPool<TrianglesCommand> m_barCommands;
};

}  // namespace ui
}  // namespace engine
