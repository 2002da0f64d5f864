/// @file The clipped, draggable, gliding scroll view.
#include "gc/GCScrollView.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/app/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScissorState.h"
#include "engine/scene/Director.h"

namespace gc {
namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Turns touches into movement of one container node, whose position is the scroll offset, and cuts
// the drawing of that node to the window. Touch handlers keep the held fingers, the drag flag and
// the last step; a release schedules a per-frame glide that spends that step and then brings the
// content back within its edges. Direct moves and zooms end in setContentOffset(), while animated
// scrolls run as an action on the container itself. The drag flag links them: a new single finger
// sets it, and the scheduled steps stand down when they see it.
const char* const kGlideKey = "gc.GCScrollView.glide";
const char* const kAnimatedScrollKey = "gc.GCScrollView.animatedScroll";
// The zoom tween passes this key back to updateTweenAction(), which ignores values under any other
// key.
const char* const kZoomKey = "zoomScale";

/// Held between lo and hi, lo winning when the content is smaller than the window.
float hold(float value, float lo, float hi) { return std::max(lo, std::min(hi, value)); }

}  // namespace

GCScrollView* GCScrollView::create(const Size& viewSize, Node* container) {
  auto* view = new GCScrollView();
  if (!view->initWithViewSize(viewSize, container)) {
    // Initialisation failed before anyone else held the view, so the reference from new is dropped
    // here.
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

GCScrollView* GCScrollView::create() { return engine::makeAutoreleased<GCScrollView>(); }

bool GCScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool GCScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  // This must come before m_container is set: the base sizes the view through the virtual
  // setContentSize(), which would otherwise resize the container instead.
  if (!Layer::init()) return false;
  m_container = container;
  if (!m_container) {
    m_container = engine::Layer::create();
    // With the anchor at the bottom left, the container's position is the offset of its lower left
    // corner, which the offset limits rely on. A container passed in keeps the anchor it came
    // with.
    m_container->setAnchorPoint(Vec2(0, 0));
  }
  setViewSize(viewSize);
  setTouchEnabled(true);
  m_dragging = false;
  m_bounceable = true;
  m_clippingToBounds = true;
  m_direction = Direction::BOTH;
  m_container->setPosition(0, 0);
  m_touchLength = 0.0f;
  m_minScale = m_maxScale = 1.0f;
  Layer::addChild(m_container);
  return true;
}

// --- window and container -------------------------------------------------------------------

void GCScrollView::setViewSize(const Size& size) {
  m_viewSize = size;
  // The call is qualified because the class's own setContentSize() would resize the container, not
  // the window.
  Node::setContentSize(size);
}

const Size& GCScrollView::getContentSize() const { return m_container->getContentSize(); }

void GCScrollView::setContentSize(const Size& size) {
  // Layer::init sizes the view itself before any container exists.
  if (!m_container) {
    Node::setContentSize(size);
    return;
  }
  m_container->setContentSize(size);
  // The glide limits depend on the content size, so they are worked out again after each change of
  // it.
  updateInset();
}

void GCScrollView::updateInset() {
  // The limits are a snapshot of the window, content size and scale at the time of the call. With
  // a 200-wide window and 500-wide content at scale 1, the offsets run from -300 to 0, and a fifth
  // of the window (40) widens that to -340 and 40.
  const Vec2 window(m_viewSize.width * kInsetShare, m_viewSize.height * kInsetShare);
  m_maxInset = maxContainerOffset() + window;
  m_minInset = minContainerOffset() - window;
}

void GCScrollView::setContainer(Node* container) {
  if (!container) return;
  engine::RefPtr<Node> keep(container);  // it may be the container being removed
  removeAllChildren(true);
  // The removal above may have destroyed the old container, so m_container must not be used
  // between that call and this line.
  m_container = container;
  m_container->setAnchorPoint(Vec2(0, 0));
  Layer::addChild(m_container);
  setViewSize(m_viewSize);
}

void GCScrollView::addChild(Node* child) {
  // The comparison is what lets the container itself be attached to the view; without it the
  // container would be added to itself. The other overloads route in the same way.
  if (child == m_container)
    Layer::addChild(child);
  else
    m_container->addChild(child);
}

void GCScrollView::addChild(Node* child, int localZOrder) {
  if (child == m_container)
    Layer::addChild(child, localZOrder);
  else
    m_container->addChild(child, localZOrder);
}

void GCScrollView::addChild(Node* child, int localZOrder, int tag) {
  if (child == m_container)
    Layer::addChild(child, localZOrder, tag);
  else
    m_container->addChild(child, localZOrder, tag);
}

void GCScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child == m_container)
    Layer::addChild(child, localZOrder, name);
  else
    m_container->addChild(child, localZOrder, name);
}

// --- offsets --------------------------------------------------------------------------------

Vec2 GCScrollView::getContentOffset() const { return m_container->getPosition(); }

void GCScrollView::setContentOffset(const Vec2& offset, bool animated) {
  // The animated path passes the offset on as given, without the hold below. relocateContainer()
  // has already held its offset by then.
  if (animated) {
    setContentOffsetInDuration(offset, kAnimationTime);
    return;
  }
  Vec2 placed = offset;
  if (!m_bounceable) {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // A 200-wide window over 500-wide content holds x within -300 and 0, so -350 becomes -300.
    // Over 100-wide content the low limit is 100 and wins, which pins the content to the window's
    // right edge.
    placed = Vec2(hold(offset.x, lo.x, hi.x), hold(offset.y, lo.y, hi.y));
  }
  m_container->setPosition(placed);
}

void GCScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
  // The action sets the container's position itself, and the call at the end of the sequence
  // removes the step scheduled below.
  m_container->runAction(
      engine::Sequence::create({engine::MoveTo::create(seconds, offset),
                                engine::CallFunc::create([this] { stoppedAnimatedScroll(); })}));
  // Nothing listens to the scroll yet; the step only stands down once a finger takes over.
  schedule(
      [this](float) {
        if (m_dragging) unschedule(kAnimatedScrollKey);
      },
      kAnimatedScrollKey);
}

void GCScrollView::stoppedAnimatedScroll() { unschedule(kAnimatedScrollKey); }

Vec2 GCScrollView::minContainerOffset() const {
  const Size& content = m_container->getContentSize();
  // At this offset the content's right and top edges meet the window's. The size is multiplied by
  // the container's scale because the offset is measured in the view's space. At (0, 0), the other
  // limit, the left and bottom edges meet.
  return Vec2(m_viewSize.width - content.width * m_container->getScaleX(),
              m_viewSize.height - content.height * m_container->getScaleY());
}

Vec2 GCScrollView::maxContainerOffset() const { return Vec2(0, 0); }

void GCScrollView::relocateContainer(bool animated) {
  const Vec2 old = m_container->getPosition();
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  Vec2 placed = old;
  // An axis that does not scroll keeps its position, even when that lies outside the limits.
  if (m_direction != Direction::VERTICAL) placed.x = hold(old.x, lo.x, hi.x);
  if (m_direction != Direction::HORIZONTAL) placed.y = hold(old.y, lo.y, hi.y);
  // Content already in place starts no animation.
  if (placed != old) setContentOffset(placed, animated);
}

// --- zoom -----------------------------------------------------------------------------------

float GCScrollView::getZoomScale() const { return m_container->getScale(); }

void GCScrollView::setZoomScale(float scale) {
  if (m_container->getScale() == scale) return;
  // The point that stays put: the pinch midpoint, or the window's centre.
  const Vec2 local = m_touchLength != 0.0f
                         ? m_touchPoint
                         : Vec2(m_viewSize.width * 0.5f, m_viewSize.height * 0.5f);
  const Vec2 center = convertToWorldSpace(local);
  // The fixed point is remembered in the container's own coordinates, so it must be taken before
  // the scale changes.
  const Vec2 inContainer = m_container->convertToNodeSpace(center);
  m_container->setScale(std::max(m_minScale, std::min(m_maxScale, scale)));
  const Vec2 moved = m_container->convertToWorldSpace(inContainer);
  // Shifting by the distance the point travelled puts it back. Take a container at position 0 and
  // scale 2, in a 200-wide unscaled window at the world origin: the centre, 100, is content point
  // 50. At scale 1 that point lands on 50, so the container moves by 50.
  setContentOffset(m_container->getPosition() + (center - moved), false);
}

void GCScrollView::setZoomScale(float scale, bool animated) {
  if (animated)
    setZoomScaleInDuration(scale, kAnimationTime);
  else
    setZoomScale(scale);
}

void GCScrollView::setZoomScaleInDuration(float scale, float seconds) {
  if (seconds <= 0.0f) {
    setZoomScale(scale);
    return;
  }
  if (scale == m_container->getScale()) return;
  // The tween runs on the view, not the container, because the view is the delegate that receives
  // its values. Each value then goes through setZoomScale() and its limits.
  runAction(engine::ActionTween::create(seconds, kZoomKey, m_container->getScale(), scale));
}

void GCScrollView::updateTweenAction(float value, const std::string& key) {
  if (key == kZoomKey) setZoomScale(value);
}

// --- queries and the rest -------------------------------------------------------------------

bool GCScrollView::isNodeVisible(const Node* node) const {
  if (!node) return false;
  const Vec2 offset = getContentOffset();
  const float scale = getZoomScale();
  // Undoing the offset and the scale gives the window in container coordinates: offset -300 at
  // scale 1 with a 200-wide window covers 300 to 500. The node's box is compared without
  // conversion, so it has to be in the container's coordinates too.
  const Rect window(-offset.x / scale, -offset.y / scale, m_viewSize.width / scale,
                    m_viewSize.height / scale);
  return window.intersectsRect(node->getBoundingBox());
}

void GCScrollView::pause(engine::Ref*) {
  m_container->pause();
  // This goes one level down; nodes below the container's direct children are not visited here.
  for (Node* child : m_container->getChildren()) child->pause();
}

void GCScrollView::resume(engine::Ref*) {
  m_container->resume();
  for (Node* child : m_container->getChildren()) child->resume();
}

Rect GCScrollView::getViewRect() const {
  Vec2 origin = convertToWorldSpace(Vec2(0, 0));
  float scaleX = getScaleX(), scaleY = getScaleY();
  // World size needs the scale of the view and of each ancestor, multiplied together. Signs are
  // kept until the end, so two mirrorings cancel out.
  for (const Node* p = getParent(); p; p = p->getParent()) {
    scaleX *= p->getScaleX();
    scaleY *= p->getScaleY();
  }
  // A mirrored ancestor puts the window's world origin at its other corner.
  if (scaleX < 0.0f) {
    // With an origin of 200, a width of 200 and a scale of -1, the origin becomes 0 and the scale
    // 1, giving a rectangle from 0 to 200 with a positive width.
    origin.x += m_viewSize.width * scaleX;
    scaleX = -scaleX;
  }
  if (scaleY < 0.0f) {
    origin.y += m_viewSize.height * scaleY;
    scaleY = -scaleY;
  }
  return Rect(origin.x, origin.y, m_viewSize.width * scaleX, m_viewSize.height * scaleY);
}

// --- touches --------------------------------------------------------------------------------

void GCScrollView::setTouchEnabled(bool enabled) {
  engine::EventDispatcher& dispatcher = engine::Director::instance().getEventDispatcher();
  // The old listener goes first, so enabling twice does not leave two listeners handling the same
  // finger.
  if (m_touchListener) dispatcher.removeEventListener(m_touchListener.get());
  m_touchListener.reset();
  if (!enabled) {
    m_dragging = false;
    m_touchMoved = false;
    // The list holds plain pointers and no listener remains to report their end, so they must not
    // be kept.
    m_touches.clear();
    return;
  }
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
    return onTouchBegan(t, e);
  };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
    onTouchCancelled(t, e);
  };
  m_touchListener = listener;
  dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
}

bool GCScrollView::holds(const engine::Touch* touch) const {
  return std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
}

float GCScrollView::fingerDistance() const {
  // Needs at least two held fingers; both callers check for exactly two first.
  return m_container->convertToNodeSpace(m_touches[0]->getLocation())
      .distance(m_container->convertToNodeSpace(m_touches[1]->getLocation()));
}

int64_t GCScrollView::now() const {
  if (m_clock) return m_clock();
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool GCScrollView::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisible() || m_touches.size() > 2) return false;
  // The dispatcher knows nothing of the clipping: a finger outside the window is not ours.
  if (!getViewRect().containsPoint(touch->getLocation())) return false;
  // A finger is held once, since the size of the list decides between drag and pinch.
  if (!holds(touch)) m_touches.push_back(touch);
  if (m_touches.size() == 2) {
    // The midpoint is stored in the view's space, where setZoomScale() expects its fixed point.
    m_touchPoint = (convertToNodeSpace(m_touches[0]->getLocation()) +
                    convertToNodeSpace(m_touches[1]->getLocation())) *
                   0.5f;
    // Measured once as the pinch begins and not updated by later moves, which compare themselves
    // with it.
    m_touchLength = fingerDistance();
    // Clearing the flag sends the following moves to the pinch branch of onTouchMoved().
    m_dragging = false;
  } else if (m_touches.size() == 1) {
    m_touchPoint = convertToNodeSpace(touch->getLocation());
    m_touchMoved = false;
    // Besides starting a drag, this catches moving content: a running glide() sees the flag on its
    // next step and unschedules itself.
    m_dragging = true;
    m_scrollDistance = Vec2();
    m_touchLength = 0.0f;
  }
  return true;
}

void GCScrollView::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!isVisible()) return;
  // Taken before the drag checks, so moves too short to pass the drag threshold still count as
  // motion when onTouchEnded() judges whether the finger rested.
  m_lastMoveTime = now();
  if (!holds(touch)) return;
  // The distance is measured in container space, which shrinks as the zoom grows, so multiplying
  // the current scale by the ratio does not compound from move to move. Fingers that start 100
  // apart at scale 1 and reach 150 ask for 1.5 however many moves lie between; setZoomScale() then
  // applies the limits.
  if (m_touches.size() == 2 && !m_dragging) {
    // Two fingers at one spot give no measure to zoom by.
    if (m_touchLength > 0.0f) setZoomScale(getZoomScale() * (fingerDistance() / m_touchLength));
    return;
  }
  if (m_touches.size() != 1 || !m_dragging) return;

  const Vec2 point = convertToNodeSpace(touch->getLocation());
  // Until the threshold is passed m_touchPoint stays at the starting point, so short moves add up
  // instead of being judged one by one.
  Vec2 step = point - m_touchPoint;
  const float distance = m_direction == Direction::HORIZONTAL ? step.x
                         : m_direction == Direction::VERTICAL ? step.y
                                                              : step.length();
  if (!m_touchMoved) {
    const engine::View* glView = engine::Director::instance().getView();
    const float pixels = glView ? (glView->getScaleX() + glView->getScaleY()) / 2.0f : 1.0f;
    // View units times the view's mean scale give pixels, and dividing by the DPI gives inches. At
    // scale 1 and 160 DPI the threshold is 7 units.
    if (std::fabs(distance * pixels / engine::Device::getDPI()) < kDragThresholdInches) return;
    // The content follows from here on, without jumping by the travel so far.
    step = Vec2();
  }
  m_touchPoint = point;
  m_touchMoved = true;
  // Outside the window the reference point still follows the finger but the content does not, so a
  // finger coming back in resumes without a jump.
  if (!getViewRect().containsPoint(touch->getLocation())) return;
  if (m_direction == Direction::HORIZONTAL) step.y = 0.0f;
  if (m_direction == Direction::VERTICAL) step.x = 0.0f;
  // The last step doubles as the starting speed of the glide, in units per frame.
  m_scrollDistance = step;
  setContentOffset(m_container->getPosition() + step, false);
}

void GCScrollView::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (!isVisible()) return;
  auto found = std::find(m_touches.begin(), m_touches.end(), touch);
  if (found != m_touches.end()) {
    // The count is checked before the finger is erased, so only the last finger of a real drag
    // starts a glide. The step runs later and therefore sees the flags as the rest of this method
    // leaves them.
    if (m_touches.size() == 1 && m_touchMoved) schedule([this](float) { glide(); }, kGlideKey);
    m_touches.erase(found);
  }
  if (m_touches.empty()) {
    m_dragging = false;
    m_touchMoved = false;
  } else if (m_touches.size() == 1) {
    // The remaining finger of a pinch becomes a drag. m_touchPoint may still be the pinch
    // midpoint, but with m_touchMoved cleared the first move past the threshold only resets the
    // reference and shifts nothing.
    m_touchMoved = false;
    m_dragging = true;
    m_scrollDistance = Vec2();
    m_touchLength = 0.0f;
  }
  // A finger that rested before it lifted leaves the content where it is: the glide sees the
  // drag still on and stands down at once.
  if (now() - m_lastMoveTime >= kRestBeforeRelease) {
    m_touchMoved = false;
    m_scrollDistance = Vec2();
    // Left on although no finger may be down: glide() then returns before it reaches
    // relocateContainer(), so content pulled past an edge stays there too.
    m_dragging = true;
    m_touchLength = 0.0f;
  }
  // A slow last step, such as (2, 2) with length 2.83, is dropped. The scheduled glide() then
  // counts as slow on its first run and goes straight to bringing the content back.
  if (m_scrollDistance.length() < 3.0f) m_scrollDistance = Vec2();
}

void GCScrollView::onTouchCancelled(engine::Touch* touch, engine::Event*) {
  if (!isVisible()) return;
  auto found = std::find(m_touches.begin(), m_touches.end(), touch);
  // A cancelled finger is only forgotten; unlike a normal release it schedules no glide, and so no
  // spring-back.
  if (found != m_touches.end()) m_touches.erase(found);
  if (m_touches.empty()) {
    m_dragging = false;
    m_touchMoved = false;
  }
}

void GCScrollView::glide() {
  if (m_dragging) {
    unschedule(kGlideKey);
    return;
  }
  // This moves the container without any hold; the setContentOffset() call below applies the hold
  // when the view is not bounceable.
  m_container->setPosition(m_container->getPosition() + m_scrollDistance);
  const Vec2 lo = m_bounceable ? m_minInset : minContainerOffset();
  const Vec2 hi = m_bounceable ? m_maxInset : maxContainerOffset();
  // A last step of 10 moves the content by 10, 7, 4.9 and so on. After the seventh frame the speed
  // is about 0.82, which counts as slow, and the content has travelled about 30.6 units.
  m_scrollDistance = m_scrollDistance * kGlideDecay;
  setContentOffset(m_container->getPosition(), false);
  const Vec2 at = m_container->getPosition();
  const bool slow = std::fabs(m_scrollDistance.x) <= 1.0f && std::fabs(m_scrollDistance.y) <= 1.0f;
  // Both axes must be at or past a limit; while one is still inside, the glide goes on until it is
  // slow.
  const bool out = (at.x <= lo.x || at.x >= hi.x) && (at.y <= lo.y || at.y >= hi.y);
  if (slow || out) {
    unschedule(kGlideKey);
    // The glide may end in the bounce margin, so the content is animated back to its real edges.
    relocateContainer(true);
  }
}

// --- drawing --------------------------------------------------------------------------------

void GCScrollView::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                         uint32_t parentFlags) {
  if (!isVisible()) return;
  if (!m_clippingToBounds || !renderer) {
    Layer::visit(renderer, parentTransform, parentFlags);
    return;
  }
  Clip& clip = m_clips.next();
  Clip* saved = &clip;  // the pool keeps it in place until the frame has been drawn
  const Rect window = getViewRect();
  clip.begin.init(getGlobalZOrder());
  // The callback runs when the renderer reaches the command, not during this visit. The window is
  // therefore captured by value, and the scissor state is read only then, when an enclosing clip
  // is already in force.
  clip.begin.func = [saved, window] {
    engine::ScissorState& scissor = engine::ScissorState::instance();
    saved->scissorWasOn = scissor.isEnabled();
    saved->parentScissorRect = scissor.getRect();
    // Intersecting keeps a nested view from drawing outside the clip around it.
    scissor.setRect(saved->scissorWasOn ? engine::intersectRects(window, saved->parentScissorRect)
                                        : window);
  };
  clip.end.init(getGlobalZOrder());
  clip.end.func = [saved] {
    engine::ScissorState& scissor = engine::ScissorState::instance();
    // The outer clip is put back as it was found, so siblings drawn afterwards are cut as before.
    if (saved->scissorWasOn)
      scissor.setRect(saved->parentScissorRect);
    else
      scissor.disable();
  };
  // The subtree's commands must be added between the two clip commands, so that the clip is set
  // before them and undone after them.
  renderer->addCommand(&clip.begin);
  Layer::visit(renderer, parentTransform, parentFlags);
  renderer->addCommand(&clip.end);
}

}  // namespace gc
