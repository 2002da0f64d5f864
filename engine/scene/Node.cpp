/// @file The scene-graph node.
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

#include "engine/action/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Keeps a tree of retained nodes and passes state down it: displayed colour and opacity, camera
// masks, lifecycle hooks and, on each visit, the world transform. Insertion and removal fire the
// hooks when the tree is running, and since hooks may change the tree, the hook walks use a
// retained snapshot and recheck each child's parent. Transforms and child order are only marked
// dirty when changed, then rebuilt on demand. Schedules, actions and listeners live in the
// director's services under the node's address, and m_paused tells new ones how to start.
uint64_t g_arrival = 0;
const char* const kUpdateKey = "engine.update";

/// Retained copies of a child list, for walks during which hooks may add or remove children.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
  // The references keep a child alive through the walk even if a hook removes it, but not in the
  // tree, so callers still check its parent.
  return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

uint8_t scaleChannel(uint8_t value, uint8_t parent) {
  // The division truncates: 128 under 128 gives 16384 / 255 = 64. A parent value of 255 leaves the
  // value unchanged, which is why it stands for "nothing inherited".
  return static_cast<uint8_t>(static_cast<unsigned>(value) * parent / 255u);
}

}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::~Node() {
  // Every child is parentless before any is released: a child's destructor that takes a
  // sibling away (a dialog removing the box it put in the scene) then leaves the list alone.
  std::vector<Node*> children;
  children.swap(m_children);
  for (Node* child : children) child->m_parent = nullptr;
  for (Node* child : children) child->release();
  Director& director = Director::instance();
  // The services were given this raw address, and scheduled callbacks capture it, so the entries
  // must go before the memory does.
  director.getScheduler().unscheduleAllForTarget(this);
  director.getActionManager().removeAllActionsFromTarget(this);
  director.getEventDispatcher().removeEventListenersForTarget(this);
}

// --- tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Set before the insertion, because the child's enter hooks may run inside insertChild and can
  // then already see the tag.
  if (child) child->m_tag = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child) child->m_name = name;
  insertChild(child, localZOrder);
}

// The child is linked, ordered, masked and coloured before any hook runs, so onEnter sees a
// complete place in the tree. The retain here is paired with the release in removeChild or in the
// destructor.
void Node::insertChild(Node* child, int localZOrder) {
  ENGINE_ASSERT(child != this, "a node cannot be its own child");
  if (!child || child == this) return;
  ENGINE_ASSERT(!child->m_parent, "a node has one parent: remove it from the old one first");
  if (child->m_parent) {
    log(LogLevel::Warning, "addChild: node %p already has a parent", static_cast<void*>(child));
    return;
  }
  child->retain();
  m_children.push_back(child);
  child->m_parent = this;
  child->m_localZOrder = localZOrder;
  // The counter is shared by all nodes and only rises, so no two siblings hold the same number and
  // equal z orders keep insertion order.
  child->m_orderOfArrival = ++g_arrival;
  m_reorderDirty = true;
  // Inheriting leaves m_cameraMaskSet false, so a node moved to another parent later takes that
  // parent's mask instead.
  if (!child->m_cameraMaskSet) child->inheritCameraMask(m_cameraMask);
  child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
  child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);
  if (m_running) {
    child->onEnter();
    // If this node's own transition is still going on, the second hook is left to its
    // onEnterTransitionDidFinish, which passes it to running children.
    if (m_transitionFinished) child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : m_children)
    if (child->m_tag == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : m_children)
    if (child->m_name == name) return child;
  return nullptr;
}

void Node::removeFromParent(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->m_parent != this) return;
  // The hooks, or the release at the end, may drop the last other reference; this one keeps the
  // child valid until the method returns.
  RefPtr<Node> keep(child);
  if (child->m_running) {
    // A child removed in the middle of its parent's exit has had the first hook already.
    if (!child->m_exitStarted) child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The exit hooks may already have moved the child elsewhere.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  // A hook that removed the child has already erased and released it through a nested call. Going
  // on would release it twice or clear the parent it has since been given.
  if (it == m_children.end()) return;
  m_children.erase(it);
  child->m_parent = nullptr;
  // Drops what the old parent passed down: a child of opacity 200 shown at 100 goes back to 200.
  child->updateDisplayedOpacity(255);
  child->updateDisplayedColor(Color3B::WHITE);
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // removeChild erases from m_children, so the loop needs a copy. A child that an earlier hook
  // took out fails removeChild's parent check and is skipped.
  for (auto& child : snapshot(m_children)) removeChild(child.get(), cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->m_parent != this) return;
  child->m_localZOrder = localZOrder;
  // A fresh number puts the child after its siblings of equal z, even when its z order is
  // unchanged.
  child->m_orderOfArrival = ++g_arrival;
  m_reorderDirty = true;
}

void Node::sortAllChildren() {
  if (!m_reorderDirty) return;
  // std::sort is not stable, so the arrival number is what settles ties.
  std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
    if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
    return a->m_orderOfArrival < b->m_orderOfArrival;
  });
  m_reorderDirty = false;
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->m_parent) root = root->m_parent;
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
  // With a parent, the change has to mark that parent's list for sorting. Without one, the value
  // is just kept, and the one-argument addChild uses it later.
  if (m_parent)
    m_parent->reorderChild(this, z);
  else
    m_localZOrder = z;
}

// --- transform --------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
  m_position.x = position.x;
  m_position.y = position.y;
  transformChanged();
}

void Node::setPositionX(float x) {
  m_position.x = x;
  transformChanged();
}

void Node::setPositionY(float y) {
  m_position.y = y;
  transformChanged();
}

void Node::setPositionZ(float z) {
  m_position.z = z;
  transformChanged();
}

void Node::setPosition3D(const Vec3& position) {
  m_position = position;
  transformChanged();
}

void Node::setRotation(float degrees) {
  // Stored negated, and getRotation negates it back: 90 is held as -90 about z. Rotation about x
  // and y is left as it was.
  m_rotation.z = -degrees;
  transformChanged();
}

void Node::setRotation3D(const Vec3& degrees) {
  m_rotation = degrees;
  transformChanged();
}

// Scales z as well, whereas the two-argument form keeps the current z scale.
void Node::setScale(float scale) { setScale3D(Vec3(scale, scale, scale)); }

void Node::setScale(float scaleX, float scaleY) { setScale3D(Vec3(scaleX, scaleY, m_scale.z)); }

void Node::setScaleX(float scale) { setScale3D(Vec3(scale, m_scale.y, m_scale.z)); }

void Node::setScaleY(float scale) { setScale3D(Vec3(m_scale.x, scale, m_scale.z)); }

void Node::setScaleZ(float scale) { setScale3D(Vec3(m_scale.x, m_scale.y, scale)); }

void Node::setScale3D(const Vec3& scale) {
  m_scale = scale;
  transformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  m_anchorPoint = anchor;
  transformChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
  return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setContentSize(const Size& size) {
  m_contentSize = size;
  // The anchor is a fraction of the size, so a resize moves the anchor offset in the matrix too.
  transformChanged();
}

// Rebuilds the cached matrix only after a setter marked it dirty. The rightmost factor acts first:
// shift by the anchor, scale, rotate, then move. With position (100, 50), size 40 x 20, anchor
// (0.5, 0.5) and scale 2, the corner (0, 0) goes to (-20, -10), (-40, -20) and finally (60, 30).
const Mat4& Node::getNodeToParentTransform() const {
  if (m_transformDirty) {
    Mat4 t = Mat4::translation(m_position);
    if (m_rotation != Vec3()) t = t * Mat4::rotationEulerXYZ(m_rotation);
    if (m_scale != Vec3(1.0f, 1.0f, 1.0f)) t = t * Mat4::scale(m_scale);
    Vec2 anchor = getAnchorPointInPoints();
    if (anchor != Vec2()) t = t * Mat4::translation(Vec3(-anchor, 0.0f));
    m_transform = t;
    m_transformDirty = false;
  }
  return m_transform;
}

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

Mat4 Node::getNodeToWorldTransform() const {
  Mat4 t = getNodeToParentTransform();
  // Each ancestor is multiplied on the left, up to the root. This uses current values, so it can
  // differ from getModelViewTransform until the next visit.
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
  return t;
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  // The point is taken at z = 0 in world space, and the z of the result is dropped.
  return getWorldToNodeTransform().transformPoint(Vec3(worldPoint, 0.0f)).xy();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().transformPoint(Vec3(nodePoint, 0.0f)).xy();
}

Rect Node::getBoundingBox() const {
  const Mat4& t = getNodeToParentTransform();
  const Vec2 corners[4] = {{0.0f, 0.0f},
                           {m_contentSize.width, 0.0f},
                           {0.0f, m_contentSize.height},
                           {m_contentSize.width, m_contentSize.height}};
  Vec2 lo = t.transformPoint(Vec3(corners[0], 0.0f)).xy();
  Vec2 hi = lo;
  // All four corners are needed because rotation can make any of them the extreme: a 40 x 20 node
  // turned by 90 degrees gives a box 20 wide and 40 high.
  for (const Vec2& c : corners) {
    Vec2 p = t.transformPoint(Vec3(c, 0.0f)).xy();
    lo = Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = Vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// --- look -------------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
  m_realOpacity = opacity;
  bool inherit = m_parent && m_parent->m_cascadeOpacity;
  // Starts again from the node's own value, so repeated calls don't compound. Opacity 128 under a
  // cascading parent displayed at 128 shows as 64.
  updateDisplayedOpacity(inherit ? m_parent->m_displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
  m_realColor = color;
  bool inherit = m_parent && m_parent->m_cascadeColor;
  updateDisplayedColor(inherit ? m_parent->m_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  m_displayedOpacity = scaleChannel(m_realOpacity, parentOpacity);
  updateColor();
  uint8_t passed = m_cascadeOpacity ? m_displayedOpacity : 255;
  // The walk goes on even without cascading; the children then receive 255 and show their own
  // opacity.
  for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  m_displayedColor = Color3B(scaleChannel(m_realColor.r, parentColor.r),
                             scaleChannel(m_realColor.g, parentColor.g),
                             scaleChannel(m_realColor.b, parentColor.b));
  updateColor();
  Color3B passed = m_cascadeColor ? m_displayedColor : Color3B::WHITE;
  for (Node* child : m_children) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (m_cascadeOpacity == enabled) return;
  m_cascadeOpacity = enabled;
  // This node's displayed value doesn't depend on the switch, so only the children are refreshed;
  // turning it off gives them 255.
  uint8_t passed = enabled ? m_displayedOpacity : 255;
  for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (m_cascadeColor == enabled) return;
  m_cascadeColor = enabled;
  Color3B passed = enabled ? m_displayedColor : Color3B::WHITE;
  for (Node* child : m_children) child->updateDisplayedColor(passed);
}

void Node::setCameraMask(uint16_t mask, bool applyToChildren) {
  m_cameraMask = mask;
  // Marks the mask as chosen, so a later addChild won't replace it. Applying to children
  // overwrites and marks the masks of the whole subtree, including ones set earlier.
  m_cameraMaskSet = true;
  if (applyToChildren)
    for (Node* child : m_children) child->setCameraMask(mask, true);
}

void Node::inheritCameraMask(uint16_t mask) {
  m_cameraMask = mask;
  // A child with a mask of its own stops the walk, and its descendants keep theirs too.
  for (Node* child : m_children)
    if (!child->m_cameraMaskSet) child->inheritCameraMask(mask);
}

bool Node::isVisitableByVisitingCamera() const {
  const Camera* camera = Camera::getVisitingCamera();
  // Outside a camera's visit the default flag is tested. A mask of 3 matches both DEFAULT (1) and
  // USER1 (2).
  uint16_t flag = camera ? camera->getCameraFlag() : static_cast<uint16_t>(CameraFlag::DEFAULT);
  return (m_cameraMask & flag) != 0;
}

bool Node::isVisibleToVisitingCamera() const {
  if (!isVisitableByVisitingCamera()) return false;
  // Visibility is checked up to the root, but the mask only on this node, since visit also tests
  // each node's mask separately.
  for (const Node* n = this; n; n = n->m_parent)
    if (!n->m_visible) return false;
  return true;
}

// --- lifecycle --------------------------------------------------------------------------------

void Node::onEnter() {
  m_transitionFinished = false;
  m_exitStarted = false;
  // Set before the walk, so a child added by a hook is entered by insertChild at once. The
  // m_running check below then keeps a child that has already entered from entering twice.
  m_running = true;
  for (auto& child : snapshot(m_children))
    if (child->m_parent == this && !child->m_running) child->onEnter();
  resume();
}

void Node::onEnterTransitionDidFinish() {
  // Set before the snapshot: a child added during the walk is missing from the copy and gets this
  // hook from insertChild instead.
  m_transitionFinished = true;
  for (auto& child : snapshot(m_children))
    if (child->m_parent == this && child->m_running) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  // Tells removeChild that this hook has been delivered, so removal during the exit sends only
  // onExit.
  m_exitStarted = true;
  for (auto& child : snapshot(m_children))
    if (child->m_parent == this && child->m_running) child->onExitTransitionDidStart();
}

void Node::onExit() {
  pause();
  // Cleared before the children exit, so one added by their hooks isn't entered into a tree that
  // is leaving. A child removed by a hook has had its onExit from removeChild, and the check below
  // skips it.
  m_running = false;
  for (auto& child : snapshot(m_children))
    if (child->m_parent == this && child->m_running) child->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (auto& child : snapshot(m_children))
    if (child->m_parent == this) child->cleanup();
}

// --- schedules --------------------------------------------------------------------------------

void Node::scheduleUpdate() {
  // Calls the virtual update, so a subclass override is what runs.
  schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::schedule(Scheduler::Callback fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
  if (!fn) return;
  // Captured as a raw pointer, because a retained one in the stored callback would keep the node
  // alive as long as its schedule. The reference is taken only for the duration of each call.
  Node* self = this;
  Director::instance().getScheduler().schedule(
      [self, fn = std::move(fn)](float dt) {
        RefPtr<Node> keep(self);
        fn(dt);
      },
      this, key, interval, repeat, delay, m_paused);
}

void Node::scheduleOnce(Scheduler::Callback fn, float delay, const std::string& key) {
  // Zero repeats mean a single run, once the delay has passed.
  schedule(std::move(fn), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
  Director::instance().getScheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
  Scheduler& scheduler = Director::instance().getScheduler();
  // Read before the removal and applied again after it, so callbacks added later to a paused node
  // still wait for resume.
  bool paused = scheduler.isTargetPaused(this);
  scheduler.unscheduleAllForTarget(this);
  if (paused) scheduler.pauseTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
  return Director::instance().getScheduler().isScheduled(this, key);
}

void Node::pause() {
  // Must stay in step with the three services: schedule and runAction pass this flag on, so work
  // added while paused starts paused.
  m_paused = true;
  Director::instance().getScheduler().pauseTarget(this);
  Director::instance().getActionManager().pauseTarget(this);
  Director::instance().getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
  m_paused = false;
  Director::instance().getScheduler().resumeTarget(this);
  Director::instance().getActionManager().resumeTarget(this);
  Director::instance().getEventDispatcher().resumeEventListenersForTarget(this);
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  // An action run before the node enters is added paused and begins to advance when onEnter calls
  // resume.
  Director::instance().getActionManager().addAction(action, this, m_paused);
  return action;
}

void Node::stopAllActions() {
  Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  Director::instance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return Director::instance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  return Director::instance().getActionManager().getNumberOfRunningActions(this);
}

// --- drawing ----------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!m_visible) return;
  Mat4 world = parentTransform * getNodeToParentTransform();
  // The parent's dirty bit is dropped and worked out afresh from the world matrix, which already
  // contains any ancestor's movement.
  uint32_t flags = parentFlags & ~FLAGS_TRANSFORM_DIRTY;
  // On the first visit the stored matrix is only its default and could equal the new one, so
  // m_visited forces the dirty flag.
  if (!m_visited || world != m_modelView) {
    m_visited = true;
    m_modelView = world;
    flags |= FLAGS_TRANSFORM_DIRTY;
  }
  // The split below relies on ascending z: with -2, -1, 0 and 3, the first loop visits two
  // children, the node draws, and the second loop goes on from 0.
  sortAllChildren();
  size_t i = 0;
  for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i)
    m_children[i]->visit(renderer, m_modelView, flags);
  // The mask holds back only this node's own drawing; its children are visited regardless, as
  // their masks may differ.
  if (isVisitableByVisitingCamera()) draw(renderer, m_modelView, flags);
  for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, m_modelView, flags);
}

}  // namespace engine
