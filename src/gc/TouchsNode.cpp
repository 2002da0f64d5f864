/// @file Gesture hooks for classes that are not scenes, through a hidden node and its listener.
#include "gc/TouchsNode.h"

#include <utility>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace gc {

namespace {
// Gives an object that is not a node the same gesture hooks as a scene, through a hidden node that
// listens for it. attachment puts that node under a target and registers the listener; events then
// go through m_gesture to the owner's hooks. The owner's destructor clears m_owner and removes the
// listener, so every touch handler checks m_owner before using it.
const char* const TAP_WAIT_KEY = "gc.TouchsNode.tapWait";
}  // namespace

TouchsNode::TouchsNode(std::string) : m_impl(engine::makeAutoreleased<Impl>(this)) {}

TouchsNode::~TouchsNode() {
  if (m_impl) m_impl->detachOwner();
}

void TouchsNode::onTouchStart(const engine::Touch&, const engine::Vec2&) {}
void TouchsNode::onTouchDoubleTap() {}
void TouchsNode::onTouchMove(const engine::Touch&, const engine::Vec2&, const engine::Vec2&,
                             const engine::Vec2&) {}
void TouchsNode::onTouchPinch(float) {}
void TouchsNode::onTouchEnd(const engine::Touch&, const engine::Vec2&) {}

void TouchsNode::attachment(engine::Node* target) {
  if (m_impl) m_impl->attachment(target);
}

TouchsNode::Impl::~Impl() { detachOwner(); }

void TouchsNode::Impl::attachment(engine::Node* target) {
  m_target = target;
  // Kept in a member, since detachOwner needs it later to unregister.
  m_listener = engine::EventListenerTouchAllAtOnce::create();
  m_listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesBegan(t, e);
  };
  m_listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesMoved(t, e);
  };
  m_listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    onTouchesEnded(t, e);
  };
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
      m_listener.get(), target);
  // The listener follows the target's place in the scene graph, but the visibility check and the
  // tap timer belong to this node, so it has to be in the tree as well.
  target->addChild(this);
}

void TouchsNode::Impl::detachOwner() {
  m_owner = nullptr;
  // Reached from the owner's destructor and again from the node's own; the check makes the second
  // call harmless, and also one made before any attachment.
  if (m_listener && m_listener->isRegistered())
    engine::Director::instance().getEventDispatcher().removeEventListener(m_listener.get());
}

void TouchsNode::Impl::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!m_owner || !isVisibleToVisitingCamera() || touches.empty()) return;
  const engine::Touch& touch = *touches[0];
  GestureTracker::Begin begin = m_gesture.begin(touches.size(), touch.getId(), touch.getLocation(),
                                                touch.getPreviousLocation());
  if (!begin.start) return;
  if (begin.openWindow)
    scheduleOnce([this](float dt) { tapWait(dt); }, TouchsNode::TAP_WINDOW, TAP_WAIT_KEY);
  // Set by the first accepted begin and not cleared when a touch ends, so it shows only that a
  // begin has been seen since the node was made.
  m_isTouched = true;
  // Either hook may end the owner; the second is only called while it lives.
  if (begin.doubleTap) m_owner->onTouchDoubleTap();
  if (m_owner) m_owner->onTouchStart(touch, touch.getLocation());
}

void TouchsNode::Impl::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!m_owner || !isVisibleToVisitingCamera() || touches.empty()) return;
  // A finger that was already down when the node was attached moves nothing.
  if (!m_isTouched) return;
  if (touches.size() >= 2) {
    float change = m_gesture.pinch(touches[0]->getLocation().distance(touches[1]->getLocation()));
    // Both touches are copied before the hook runs, because a later event may bring just one
    // finger and the other's position is then needed.
    m_pinchTouchA = *touches[0];
    m_pinchTouchB = *touches[1];
    m_owner->onTouchPinch(change);
    return;
  }
  const engine::Touch& touch = *touches[0];
  const engine::Vec2& location = touch.getLocation();
  if (m_gesture.isPinch()) {
    // One finger lifted: the pinch goes on against the other's last two-finger position.
    const engine::Touch* other = nullptr;
    // With A stored at x 0 and B at x 100, B moving alone to 130 is measured against A: the
    // distance is 130, and a pinch that started at 100 reports 30.
    if (touch.getId() == m_pinchTouchA.getId())
      other = &m_pinchTouchB;
    else if (touch.getId() == m_pinchTouchB.getId())
      other = &m_pinchTouchA;
    if (!other) {
      // A finger that was not part of the pinch ends it. This event reports nothing, and the next
      // single-finger move is an ordinary one.
      m_gesture.clearPinch();
      return;
    }
    m_owner->onTouchPinch(m_gesture.pinch(location.distance(other->getLocation())));
    return;
  }
  m_owner->onTouchMove(touch, location, touch.getPreviousLocation() - location,
                       m_gesture.startPoint() - location);
}

void TouchsNode::Impl::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!m_owner || !isVisibleToVisitingCamera() || touches.empty()) return;
  m_owner->onTouchEnd(*touches[0], touches[0]->getLocation());
}

void TouchsNode::Impl::tapWait(float) { m_gesture.closeTapWindow(); }

}  // namespace gc
