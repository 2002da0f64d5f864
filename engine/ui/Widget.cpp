/// @file The base of every UI widget.
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {

// Turns touches into press states and callbacks, and carries the node's duties over to a private
// list of protected children. Once enabled, a listener feeds the four touch handlers; they track
// one touch id, offer each phase to the ancestor widgets first, then run the widget's own event
// unless an ancestor has taken the touch. Sizes go through a stored custom size and a flag that
// lets the content decide instead, and both end in onSizeChanged. Subclasses hook in through the
// virtual press, size and release methods.
Widget* Widget::create() { return makeAutoreleased<Widget>(); }

bool Widget::init() { return true; }

Widget::~Widget() {
  // The listener's closures hold a bare pointer to this widget, so it must leave the dispatcher
  // before the widget is gone.
  if (m_listener) Director::instance().getEventDispatcher().removeEventListener(m_listener.get());
  // Balances the retain in addProtectedChild.
  for (Node* child : m_protected) child->release();
}

// --- states -------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
  m_enabled = enabled;
  // Only the pressed look ends here; the touch id stays, so a touch in progress still gets its end
  // handled.
  if (!enabled) setHighlighted(false);
}

void Widget::setBright(bool bright) {
  if (m_bright == bright) return;
  m_bright = bright;
  onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
  if (m_highlighted == highlighted) return;
  m_highlighted = highlighted;
  onPressStateChanged();
}

// --- touches ------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
  if (enabled == m_touchEnabled) return;
  m_touchEnabled = enabled;
  EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
  if (!enabled) {
    if (m_listener) dispatcher.removeEventListener(m_listener.get());
    m_listener.reset();
    setHighlighted(false);
    // -1 means no touch is held, which lets onTouchBegan claim the next one.
    m_touchId = -1;
    return;
  }
  EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(m_swallowTouches);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  m_listener = listener;
  dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
}

void Widget::setSwallowTouches(bool swallow) {
  m_swallowTouches = swallow;
  // Without a listener the flag just waits; setTouchEnabled hands it to the one it creates.
  if (m_listener) m_listener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  // In node space the rectangle starts at 0,0 whatever the anchor, and the node's own transform is
  // already accounted for.
  Vec2 p = convertToNodeSpace(worldPoint);
  const Size& s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
  // Walks through plain nodes too, so a clipping layout counts even when it is not the direct
  // parent.
  for (Node* n = getParent(); n; n = n->getParent()) {
    auto* layout = dynamic_cast<Layout*>(n);
    if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::isAncestorsEnabled() const {
  // Starts above this widget; onTouchBegan checks the widget's own flag separately.
  for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
    if (!w->isEnabled()) return false;
  return true;
}

Widget* Widget::getWidgetParent() const {
  for (Node* n = getParent(); n; n = n->getParent())
    if (auto* w = dynamic_cast<Widget*>(n)) return w;
  return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  if (Widget* parent = getWidgetParent()) {
    // The sender stays the widget that was touched, however many levels the phase climbs. A widget
    // with propagation off stops it here, for its descendants as well.
    if (m_propagateTouchEvents) parent->interceptTouchEvent(type, sender, touch);
  }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
  if (!m_propagateTouchEvents) return;
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::cancelTouchFromParent() {
  if (m_touchStolen || m_touchId < 0) return;
  // Set before the callback runs, so a second call does nothing. The touch id is kept: later
  // phases still reach the ancestors through propagateTouchEvent, while the widget's own events
  // stay silent.
  m_touchStolen = true;
  setHighlighted(false);
  cancelUpEvent();
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
  if (m_touchId >= 0) return false;  // one finger at a time
  Vec2 p = touch->getLocation();
  if (!m_enabled || !isAncestorsEnabled() || !isVisibleToVisitingCamera() || !hitTest(p) ||
      !isClippingParentContainsPoint(p))
    return false;
  RefPtr<Widget> keep(this);  // a callback may remove the widget
  m_touchId = touch->getId();
  m_touchStolen = false;
  m_touchBeganPosition = p;
  setHighlighted(true);
  propagateTouchEvent(TouchEventType::BEGAN, touch);
  if (!m_touchStolen) pushDownEvent();
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
  if (touch->getId() != m_touchId) return;
  RefPtr<Widget> keep(this);
  m_touchMovePosition = touch->getLocation();
  // Sliding out drops the pressed look and sliding back in restores it, unless an ancestor has the
  // touch.
  if (!m_touchStolen)
    setHighlighted(hitTest(m_touchMovePosition) &&
                   isClippingParentContainsPoint(m_touchMovePosition));
  // Ancestors go first because they may take the touch in this very call; the listener then gets
  // CANCELED and no MOVED after it.
  propagateTouchEvent(TouchEventType::MOVED, touch);
  if (!m_touchStolen) moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
  if (touch->getId() != m_touchId) return;
  RefPtr<Widget> keep(this);
  m_touchEndPosition = touch->getLocation();
  bool stolen = m_touchStolen;
  propagateTouchEvent(TouchEventType::ENDED, touch);
  // The touch is closed before the release callbacks run, so they find the widget free for a new
  // one.
  m_touchId = -1;
  m_touchStolen = false;
  // The lift counts where it happens, even when no move came before it.
  bool inside = m_highlighted && hitTest(m_touchEndPosition) &&
                isClippingParentContainsPoint(m_touchEndPosition);
  setHighlighted(false);
  if (stolen) return;
  if (inside)
    releaseUpEvent();
  else
    cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
  if (touch->getId() != m_touchId) return;
  RefPtr<Widget> keep(this);
  bool stolen = m_touchStolen;
  propagateTouchEvent(TouchEventType::CANCELED, touch);
  m_touchId = -1;
  m_touchStolen = false;
  setHighlighted(false);
  if (!stolen) cancelUpEvent();
}

// The callbacks are called through copies: a callback may set a new one on its own widget
// while it runs, which would otherwise destroy the closure under it.

void Widget::pushDownEvent() {
  if (TouchCallback callback = m_touchCallback) callback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
  if (TouchCallback callback = m_touchCallback) callback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
  if (TouchCallback callback = m_touchCallback) callback(this, TouchEventType::ENDED);
  // Read only after the ENDED callback returns, so a click listener set there is the one called.
  if (ClickCallback callback = m_clickCallback) callback(this);
}

void Widget::cancelUpEvent() {
  if (TouchCallback callback = m_touchCallback) callback(this, TouchEventType::CANCELED);
}

// --- size ---------------------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
  m_customSize = size;
  // While adapting, the given size is only remembered. With content of 80x20, setting 200x50
  // leaves the node at 80x20; ignoreContentAdaptWithSize(false) later brings out 200x50.
  Node::setContentSize(m_ignoreSize ? getVirtualRendererSize() : size);
  onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  m_ignoreSize = ignore;
  Node::setContentSize(ignore ? getVirtualRendererSize() : m_customSize);
  onSizeChanged();
}

void Widget::updateContentSizeWithContent() {
  // Calls the Node version, since the override would overwrite the custom size with the content's.
  // The hook below runs even at a fixed size, because new content must be fitted again.
  if (m_ignoreSize) Node::setContentSize(getVirtualRendererSize());
  onSizeChanged();
}

// --- look ---------------------------------------------------------------------------------

void Widget::setProgram(Program2D program) {
  m_program = program;
  for (Node* child : m_protected) setProgram2D(child, program);
}

void Widget::updateColor() {
  // Protected children are not among the ordinary children, so the displayed opacity and colour
  // are handed on here.
  for (Node* child : m_protected) {
    child->updateDisplayedOpacity(getDisplayedOpacity());
    child->updateDisplayedColor(getDisplayedColor());
  }
}

// --- protected children -------------------------------------------------------------------

void Widget::addProtectedChild(Node* child, int localZOrder) {
  // A node is listed at most once, which keeps one retain for one release.
  if (!child || std::find(m_protected.begin(), m_protected.end(), child) != m_protected.end())
    return;
  child->retain();
  child->setLocalZOrder(localZOrder);
  // Inserts behind equal z orders, so ties draw in the order added: with -1, 0 and 1 listed, a new
  // 0 lands between the 0 and the 1.
  auto at = std::upper_bound(m_protected.begin(), m_protected.end(), localZOrder,
                             [](int z, const Node* n) { return z < n->getLocalZOrder(); });
  m_protected.insert(at, child);
  // Brings the newcomer up to the widget's present state; later changes arrive through
  // setCameraMask and updateColor.
  child->setCameraMask(getCameraMask(), true);
  child->updateDisplayedOpacity(getDisplayedOpacity());
  child->updateDisplayedColor(getDisplayedColor());
  if (isRunning()) child->onEnter();
}

void Widget::removeProtectedChild(Node* child) {
  auto it = std::find(m_protected.begin(), m_protected.end(), child);
  if (it == m_protected.end()) return;
  // Taken off the list before its exit handlers run. The release comes last, as it may destroy the
  // child.
  m_protected.erase(it);
  if (child->isRunning()) child->onExit();
  child->cleanup();
  child->release();
}

void Widget::onEnter() {
  Node::onEnter();
  // One added while the widget was running has already been entered by addProtectedChild, hence
  // the check.
  for (Node* child : m_protected)
    if (!child->isRunning()) child->onEnter();
}

void Widget::onExit() {
  // Mirrors onEnter: the protected children leave before the node itself does.
  for (Node* child : m_protected)
    if (child->isRunning()) child->onExit();
  Node::onExit();
  setHighlighted(false);
  // Forgets a touch in progress without a CANCELED callback; otherwise the stale id would make
  // onTouchBegan refuse touches after the widget enters again.
  m_touchId = -1;
}

void Widget::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  for (Node* child : m_protected) child->onEnterTransitionDidFinish();
}

void Widget::onExitTransitionDidStart() {
  Node::onExitTransitionDidStart();
  for (Node* child : m_protected) child->onExitTransitionDidStart();
}

void Widget::cleanup() {
  Node::cleanup();
  for (Node* child : m_protected) child->cleanup();
}

void Widget::setCameraMask(uint16_t mask, bool applyToChildren) {
  Node::setCameraMask(mask, applyToChildren);
  for (Node* child : m_protected) child->setCameraMask(mask, true);
}

void Widget::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  drawSelf(renderer, transform, flags);
  // The list is kept in z order, so visiting it front to back paints higher children over lower
  // ones, and over drawSelf.
  for (Node* child : m_protected) child->visit(renderer, transform, flags);
}

bool setProgram2D(Node* node, Program2D program) {
  // Through Widget::setProgram this comes back for the protected children, so nested widgets are
  // covered to any depth. A null node fails the casts and ends in false.
  if (auto* w = dynamic_cast<Widget*>(node)) {
    w->setProgram(program);
    return true;
  }
  if (auto* s = dynamic_cast<Sprite*>(node)) {
    s->setProgram(program);
    return true;
  }
  if (auto* l = dynamic_cast<Label*>(node)) {
    l->setProgram(program);
    return true;
  }
  if (auto* s9 = dynamic_cast<Scale9Sprite*>(node)) {
    s9->setProgram(program);
    return true;
  }
  return false;
}

}  // namespace ui
}  // namespace engine
