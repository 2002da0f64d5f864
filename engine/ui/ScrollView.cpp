/// @file A scrolling panel.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Draw2D.h"

namespace engine {
namespace ui {
namespace {

// Inertia loses 1/e of its speed every quarter second and stops below this speed.
constexpr float kDecayPerSecond = 4.0f;
constexpr float kStopSpeed = 5.0f;
// A release slower than this leaves the content where it is.
constexpr float kMinFlingSpeed = 20.0f;
constexpr float kBounceBackSeconds = 0.3f;
// Moves older than this do not count toward the speed of a fling.
constexpr float kSampleWindow = 0.1f;
constexpr float kFrame = 1.0f / 60.0f;

// The bar: thin, off the edge by a margin, never so short that it cannot be seen.
constexpr float kBarWidth = 4.0f;
constexpr float kBarMargin = 2.0f;
constexpr float kMinBarLength = 12.0f;
const Color3B kBarColor(96, 96, 96);
constexpr uint8_t kBarOpacity = 160;

uint8_t mul(uint8_t a, uint8_t b) {
  // Treats 255 as one; adding 127 rounds to the nearest step, so 160 times 128 gives 80.
  return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

/// Start and length of a bar along a track for content of `content` units shown `view` at a
/// time, scrolled `offset` units from the start (past the ends while bouncing: held at them).
void barAlong(float track, float view, float content, float offset, float& start, float& length) {
  // The inner min keeps the lower limit from passing the upper one on a track shorter than the
  // least length. A view of 200 over content of 800 on a track of 196 gives a bar of 49.
  length = std::clamp(track * view / content, std::min(kMinBarLength, track), track);
  // The caller must make sure that content is longer than view, or this divides by zero. An offset
  // of 300 out of 600 gives 0.5, which puts the bar above at 73.5.
  float t = std::clamp(offset / (content - view), 0.0f, 1.0f);
  start = t * (track - length);
}

}  // namespace

ScrollView* ScrollView::create() { return makeAutoreleased<ScrollView>(); }

bool ScrollView::init() {
  if (!Layout::init()) return false;
  m_inner = Layout::create();
  if (!m_inner) return false;
  // With the anchor at zero, the container's position is its lower left corner, which the bounds
  // below are computed from.
  m_inner->setAnchorPoint(Vec2());
  addChild(m_inner);
  setClippingEnabled(true);
  setTouchEnabled(true);
  // The auto-scroll, the inertia and the clock that times drag samples advance in update.
  scheduleUpdate();
  return true;
}

void ScrollView::setDirection(Direction direction) {
  m_direction = direction;
  // Motion begun along the old axis must not go on under the new direction.
  stopAutoScroll();
  m_velocity = Vec2();
}

// The container may rest between this point and zero on each axis. A view 200 high over content of
// 500 gives y from -300, where the top shows, to 0, where the bottom shows. Content that fits
// gives zero, so the range never turns inside out.
Vec2 ScrollView::getMinPosition() const {
  const Size& view = getContentSize();
  const Size& inner = m_inner->getContentSize();
  return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampToBounds(const Vec2& p) const {
  Vec2 lo = getMinPosition();
  return Vec2(std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f));
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  // The container always fills the view at least.
  Size wanted(std::max(size.width, view.width), std::max(size.height, view.height));
  Size old = m_inner->getContentSize();
  Vec2 pos = m_inner->getPosition();
  // How far the content's top edge sits below the view's top edge; kept across the change.
  float gap = old.height > 0 ? view.height - (pos.y + old.height) : 0.0f;
  if (wanted != old) m_inner->setContentSize(wanted);
  moveInnerTo(clampToBounds(Vec2(pos.x, view.height - gap - wanted.height)));
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  // The size can change before init has made the container.
  if (!m_inner) return;
  const Size& view = getContentSize();
  Size inner = m_inner->getContentSize();
  Size wanted(std::max(inner.width, view.width), std::max(inner.height, view.height));
  // The container only grows here; a view that becomes smaller leaves its size alone.
  if (wanted != inner) {
    // A new view keeps showing the content from its top.
    m_inner->setContentSize(wanted);
    moveInnerTo(clampToBounds(Vec2(m_inner->getPositionX(), view.height - wanted.height)));
  } else {
    moveInnerTo(clampToBounds(m_inner->getPosition()));
  }
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  // Otherwise the next update would carry the content away from the place just set.
  stopAutoScroll();
  moveInnerTo(clampToBounds(position));
}

// The one place where scrolling moves the container, so that the hook and the events follow each
// move. It does not clamp: callers that must stay within the bounds do so first, and a drag with
// bounce passes them on purpose.
void ScrollView::moveInnerTo(const Vec2& p) {
  Vec2 before = m_inner->getPosition();
  if (p == before) return;
  m_inner->setPosition(p);
  onInnerContainerMoved();
  notify(EventType::SCROLLING);
  Vec2 lo = getMinPosition();
  // Reaching an edge is reported on crossing it, not while staying there: with a lowest y of -300,
  // going from -250 to -310 reports the top, and going on to -305 does not.
  if (p.y <= lo.y && before.y > lo.y) notify(EventType::SCROLL_TO_TOP);
  if (p.y >= 0 && before.y < 0) notify(EventType::SCROLL_TO_BOTTOM);
  if (p.x >= 0 && before.x < 0) notify(EventType::SCROLL_TO_LEFT);
  if (p.x <= lo.x && before.x > lo.x) notify(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::notify(EventType type) {
  if (EventCallback callback = m_callback) callback(this, type);  // may replace itself
}

void ScrollView::jumpToTop() {
  // The top shows at the lowest y, since the container is placed by its lower edge.
  setInnerContainerPosition(Vec2(getInnerContainerPosition().x, getMinPosition().y));
}
void ScrollView::jumpToBottom() {
  setInnerContainerPosition(Vec2(getInnerContainerPosition().x, 0));
}
void ScrollView::jumpToLeft() { setInnerContainerPosition(Vec2(0, getInnerContainerPosition().y)); }
void ScrollView::jumpToRight() {
  setInnerContainerPosition(Vec2(getMinPosition().x, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentVertical(float percent) {
  // Percentages count from the top, the opposite way to y: with a lowest y of -300, 0 gives -300,
  // 25 gives -225 and 100 gives 0.
  float y = getMinPosition().y * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f);
  setInnerContainerPosition(Vec2(getInnerContainerPosition().x, y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  // Needs no reversal as the vertical case does: 0 is the left end at x = 0 and 100 is the lowest
  // x.
  float x = getMinPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  setInnerContainerPosition(Vec2(x, getInnerContainerPosition().y));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, getMinPosition().y), seconds,
                               attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
  startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, 0), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  float y = getMinPosition().y * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f);
  startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, y), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  float x = getMinPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  startAutoScrollToDestination(Vec2(x, getInnerContainerPosition().y), seconds, attenuated);
}

void ScrollView::startAutoScrollToDestination(const Vec2& position, float seconds,
                                              bool attenuated) {
  // Leftover inertia would set in again once the scroll had ended.
  m_velocity = Vec2();
  Vec2 to = clampToBounds(position);
  // Without a duration the move happens at once but still reports its end, so listeners can rely
  // on that event in both cases. The scroll is marked inactive first, so callbacks find it over.
  if (seconds <= 0) {
    m_auto.active = false;
    moveInnerTo(to);
    notify(EventType::AUTOSCROLL_ENDED);
    return;
  }
  // Starts from where the content is now; a scroll already running is replaced and reports no end
  // of its own.
  m_auto = AutoScroll{true, m_inner->getPosition(), to, seconds, 0.0f, attenuated};
}

// Ends inertia as well as the timed scroll, and reports nothing.
void ScrollView::stopAutoScroll() {
  m_auto.active = false;
  m_velocity = Vec2();
}

// --- drags ----------------------------------------------------------------------------------

Vec2 ScrollView::restrict(const Vec2& d) const {
  // Drops the part of a movement that lies across the scrolling axis, and all of it when the
  // direction is NONE.
  switch (m_direction) {
    case Direction::VERTICAL:
      return Vec2(0, d.y);
    case Direction::HORIZONTAL:
      return Vec2(d.x, 0);
    case Direction::BOTH:
      return d;
    case Direction::NONE:
      break;
  }
  return Vec2();
}

void ScrollView::handlePress(Touch* touch) {
  // The content holds still under the finger, even in the middle of a spring back; the release
  // hooks take care of finishing that.
  stopAutoScroll();
  m_velocity = Vec2();
  m_trackId = touch->getId();
  m_dragging = false;
  m_pressLocation = touch->getLocation();
  // Moves from an earlier drag must not add to the speed of this one.
  m_samples.clear();
}

bool ScrollView::canScrollAlong(bool horizontal) const {
  bool along = m_direction == Direction::BOTH ||
               m_direction == (horizontal ? Direction::HORIZONTAL : Direction::VERTICAL);
  if (!along) return false;
  Vec2 lo = getMinPosition();
  // With bounce on, content that fits still takes the drag, since it can be pulled and spring
  // back.
  return m_bounce || (horizontal ? lo.x < 0 : lo.y < 0);
}

void ScrollView::handleMove(Touch* touch, Widget* sender) {
  if (touch->getId() != m_trackId) return;
  if (!m_dragging) {
    // Only travel along the view's own axes counts: in a vertical view a move of (30, 2) measures
    // 2.
    if (restrict(touch->getLocation() - m_pressLocation).length() <= kDragThreshold) return;
    // Giving the touch to another view can run code that releases this one.
    RefPtr<ScrollView> keep(this);
    handOver(touch, sender);
    return;
  }
  dragTo(touch->getLocation());
}

// Decides, once per touch, which of the nested scroll views following it gets the drag. The
// innermost one able to scroll along the main axis of the movement wins, and the others let go.
// For a vertical list inside horizontal pages, a move of (-12, 3) passes over the list and drags
// the pages.
void ScrollView::handOver(Touch* touch, Widget* sender) {
  std::vector<RefPtr<ScrollView>> chain;  // innermost first
  // Views tracking another finger, or none, are left out.
  for (Widget* w = sender; w; w = w->getWidgetParent())
    if (auto* s = dynamic_cast<ScrollView*>(w); s && s->m_trackId == touch->getId())
      chain.emplace_back(s);
  Vec2 total = touch->getLocation() - m_pressLocation;
  // An exact diagonal counts as vertical.
  bool horizontal = std::fabs(total.x) > std::fabs(total.y);
  ScrollView* taker = nullptr;
  for (const auto& s : chain)
    if (s->canScrollAlong(horizontal)) {
      taker = s.get();
      break;
    }
  // None scrolls that way: the innermost one past the threshold along its own axes drags
  // (this one at least).
  for (const auto& s : chain) {
    if (taker) break;
    if (s->restrict(touch->getLocation() - s->m_pressLocation).length() > kDragThreshold)
      taker = s.get();
  }
  if (!taker) taker = this;
  // The losers let go before the winner moves, so no two views drag with the same finger.
  for (const auto& s : chain)
    if (s.get() != taker) s->dropTouch();
  taker->m_dragging = true;
  taker->m_lastLocation = taker->m_pressLocation;  // the content catches up with the finger
  taker->dragTo(touch->getLocation());
  // The touched widget gives up the touch, so that a scroll does not end as a tap on it.
  if (sender != taker) sender->cancelTouchFromParent();
}

void ScrollView::dropTouch() {
  m_trackId = -1;
  m_dragging = false;
  m_lastTouchDragged = true;  // for this view the touch was no tap
  m_samples.clear();
  // Lets a spring back or page turn that the press had stopped carry on.
  onReleasedWithoutDrag();
}

void ScrollView::dragTo(const Vec2& location) {
  Vec2 delta = restrict(location - m_lastLocation);
  m_lastLocation = location;
  // A move wholly across the axis leaves no sample.
  if (delta == Vec2()) return;
  Vec2 pos = m_inner->getPosition();
  Vec2 lo = getMinPosition();
  Vec2 target = pos + delta;
  // Only outward moves are slowed: at y = 10 a move of 8 leads to 14, while one of -8 leads to 2.
  if (m_bounce) {
    // Past a bound the content follows at half the finger's pace.
    if ((target.x > 0 && delta.x > 0) || (target.x < lo.x && delta.x < 0))
      target.x = pos.x + delta.x * 0.5f;
    if ((target.y > 0 && delta.y > 0) || (target.y < lo.y && delta.y < 0))
      target.y = pos.y + delta.y * 0.5f;
  } else {
    target = clampToBounds(target);
  }
  moveInnerTo(target);
  // Keeps the finger's movement, not the slowed one of the content, so the release speed is that
  // of the finger.
  m_samples.push_back(Sample{delta, m_clock});
  while (m_samples.size() > 8) m_samples.pop_front();
}

void ScrollView::handleRelease(Touch* touch) {
  // Other fingers do not end the drag.
  if (touch->getId() != m_trackId) return;
  m_trackId = -1;
  // Set before the hooks run, and still readable after the touch is over.
  m_lastTouchDragged = m_dragging;
  if (!m_dragging) {
    onReleasedWithoutDrag();
    return;
  }
  m_dragging = false;
  Vec2 sum;
  float oldest = m_clock;
  for (const Sample& s : m_samples)
    if (s.time >= m_clock - kSampleWindow) {
      sum += s.delta;
      oldest = std::min(oldest, s.time);
    }
  m_samples.clear();
  // The extra frame covers the time before the first sample and keeps the divisor above zero when
  // there is just one. Moves of 10 now, one frame ago and two frames ago give 30 over 0.05
  // seconds, or 600 units per second.
  onDragReleased(sum / (m_clock - oldest + kFrame));
}

void ScrollView::onDragReleased(const Vec2& velocity) {
  Vec2 pos = m_inner->getPosition();
  Vec2 inside = clampToBounds(pos);
  // Outside the bounds the speed is dropped and the content springs back.
  if (inside != pos) {
    // A y below the range means the content's top edge was pulled down past the view's top.
    if (pos.y < inside.y) notify(EventType::BOUNCE_TOP);
    if (pos.y > inside.y) notify(EventType::BOUNCE_BOTTOM);
    if (pos.x > inside.x) notify(EventType::BOUNCE_LEFT);
    if (pos.x < inside.x) notify(EventType::BOUNCE_RIGHT);
    startAutoScrollToDestination(inside, kBounceBackSeconds, true);
    return;
  }
  // Only stored here; update moves the content with it.
  if (m_inertia && velocity.length() > kMinFlingSpeed) m_velocity = velocity;
}

void ScrollView::onReleasedWithoutDrag() {
  // A tap that stopped a spring back half way lets it finish.
  Vec2 pos = m_inner->getPosition();
  // Zero speed leaves just the spring back; content within its bounds stays put.
  if (clampToBounds(pos) != pos) onDragReleased(Vec2());
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  // A finger already scrolls the view, perhaps through a widget inside it.
  if (m_trackId >= 0) return false;
  // A touch the base declines must not start tracking.
  if (!Layout::onTouchBegan(touch, event)) return false;
  handlePress(touch);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  Layout::onTouchMoved(touch, event);
  // The view is its own sender here, so handOver starts its search from it.
  handleMove(touch, this);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  Layout::onTouchEnded(touch, event);
  handleRelease(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  Layout::onTouchCancelled(touch, event);
  // Handled as a release, or content past its bounds would be stuck there.
  handleRelease(touch);
}

// Follows touches that land on widgets inside the view, through the same press, move and release
// steps as its own touches.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  if (isTouchEnabled() && m_direction != Direction::NONE) {
    RefPtr<ScrollView> keep(this);
    switch (type) {
      case TouchEventType::BEGAN:
        // A second finger does not take over from the first.
        if (m_trackId < 0) handlePress(touch);
        break;
      case TouchEventType::MOVED:
        // Tested here as well as in handleMove, because the cancel below would otherwise hit the
        // widget under a different finger.
        if (touch->getId() != m_trackId) break;
        handleMove(touch, sender);
        if (m_dragging && sender != this) sender->cancelTouchFromParent();
        break;
      case TouchEventType::ENDED:
      case TouchEventType::CANCELED:
        handleRelease(touch);
        break;
    }
  }
  // Views further out follow the touch as well: a drag across this view's axis goes to them.
  Layout::interceptTouchEvent(type, sender, touch);
}

void ScrollView::update(float dt) {
  // Advances even at rest, since drag samples are timed by it.
  m_clock += dt;
  if (m_auto.active) {
    m_auto.elapsed += dt;
    float t = m_auto.duration > 0 ? std::min(1.0f, m_auto.elapsed / m_auto.duration) : 1.0f;
    // Attenuated scrolls start fast and ease out: half way through the time, 1 - 0.5 cubed puts
    // the content at 0.875 of the way.
    float e = m_auto.attenuated ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t;
    // Worked out from the start point each time, so frame errors do not add up.
    moveInnerTo(m_auto.from + (m_auto.to - m_auto.from) * e);
    if (t >= 1.0f) {
      // Cleared before the event, so a listener can start the next scroll from it.
      m_auto.active = false;
      notify(EventType::AUTOSCROLL_ENDED);
    }
    return;
  }
  // A finger holding the view keeps inertia from moving it.
  if (m_trackId >= 0 || m_velocity == Vec2()) return;
  Vec2 pos = m_inner->getPosition() + m_velocity * dt;
  Vec2 inside = clampToBounds(pos);
  moveInnerTo(inside);
  // Inertia ends at a bound without bouncing.
  if (inside != pos) {
    m_velocity = Vec2();
    return;
  }
  // The exponential makes the slowing independent of the frame rate: 400 falls to about 147 in a
  // quarter of a second, however many updates that takes.
  m_velocity = m_velocity * std::exp(-kDecayPerSecond * dt);
  if (m_velocity.length() < kStopSpeed) m_velocity = Vec2();
}

Rect ScrollView::getScrollBarRect(bool vertical) const {
  if (!m_scrollBar || !m_inner) return Rect();
  bool scrolls = m_direction == Direction::BOTH ||
                 m_direction == (vertical ? Direction::VERTICAL : Direction::HORIZONTAL);
  const Size& view = getContentSize();
  const Size& inner = m_inner->getContentSize();
  float viewLength = vertical ? view.height : view.width;
  float contentLength = vertical ? inner.height : inner.width;
  float track = viewLength - 2 * kBarMargin;
  // An empty rectangle means no bar. Content no longer than the view must stop here, as barAlong
  // divides by the difference.
  if (!scrolls || contentLength <= viewLength || track <= 0) return Rect();
  // The inner container's x and y are zero when its left and bottom edges are in view.
  float offset = -(vertical ? m_inner->getPositionY() : m_inner->getPositionX());
  float start = 0, length = 0;
  barAlong(track, viewLength, contentLength, offset, start, length);
  if (vertical)
    return Rect(view.width - kBarMargin - kBarWidth, kBarMargin + start, kBarWidth, length);
  return Rect(kBarMargin + start, kBarMargin, length, kBarWidth);
}

void ScrollView::drawOverChildren(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!m_scrollBar) return;
  // The bar fades along with the view.
  Color4B color = vertexColor(kBarColor, mul(kBarOpacity, getDisplayedOpacity()), true);
  uint32_t count = 0;
  for (bool vertical : {true, false}) {
    Rect r = getScrollBarRect(vertical);
    if (r.size.width <= 0 || r.size.height <= 0) continue;
    float x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    // Quads are packed from the front, so a lone horizontal bar takes the first four vertices and
    // the first six indices.
    SpriteVertex* q = &m_barQuads[count];
    q[0] = {Vec3(x0, y0, 0), color, Vec2()};
    q[1] = {Vec3(x1, y0, 0), color, Vec2()};
    q[2] = {Vec3(x0, y1, 0), color, Vec2()};
    q[3] = {Vec3(x1, y1, 0), color, Vec2()};
    count += 4;
  }
  if (count == 0) return;
  static const uint16_t kIndices[12] = {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6};
  // One bar gives 4 vertices and 6 indices, two give 8 and 12.
  TrianglesCommand::Triangles tris{m_barQuads, count, kIndices, count / 4 * 6};
  queueTriangles(renderer, m_barCommands.next(), getGlobalZOrder(), 0, programIdFor(getProgram()),
                 BlendFunc::ALPHA_PREMULTIPLIED, tris, transform, flags);
}

void ScrollView::removeAllChildren(bool cleanup) {
  // Empties the container but keeps the container itself, which the scrolling methods use without
  // checking for it.
  if (m_inner) m_inner->removeAllChildren(cleanup);
}

}  // namespace ui
}  // namespace engine
