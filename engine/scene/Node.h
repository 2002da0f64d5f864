/// @file The scene-graph node: tree, transform, colour, camera mask, lifecycle and schedules.
///
/// A parent retains its children. Children are kept in local z order, ties in the order they
/// were added (or last reordered), and are drawn in that order: negative z before the node,
/// the rest after it. A node only gets scheduled callbacks while it is in the running scene
/// (onEnter resumes it, onExit pauses it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class Renderer;
class Scene;

/// Bits of Node::setCameraMask and Camera::setCameraFlag.
enum class CameraFlag : uint16_t {
  DEFAULT = 1,
  USER1 = 1 << 1,
  USER2 = 1 << 2,
  USER3 = 1 << 3,
  USER4 = 1 << 4,
  USER5 = 1 << 5,
  USER6 = 1 << 6,
  USER7 = 1 << 7,
  USER8 = 1 << 8,
};

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;
  /// Set in the flags given to draw() when the node's world transform changed since its last
  /// visit.
  static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1;

  static Node* create();
  virtual bool init() { return true; }

  // --- tree ---------------------------------------------------------------------------------
  /// A child that already has a parent is refused (logged). A child added to a running node
  /// enters at once.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  Node* getParent() const { return m_parent; }
  /// In draw order once sorted (sortAllChildren, or any visit).
  const std::vector<Node*>& getChildren() const { return m_children; }
  size_t getChildrenCount() const { return m_children.size(); }
  /// Direct children only; the first match in child order.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  /// With cleanup, the removed node's actions and schedules end as well.
  void removeFromParent(bool cleanup = true);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  void reorderChild(Node* child, int localZOrder);
  void sortAllChildren();
  /// The scene at the root of this node's tree, or null.
  Scene* getScene() const;

  // --- identity -----------------------------------------------------------------------------
  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }
  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }
  /// Not owned.
  void setUserData(void* data) { m_userData = data; }
  void* getUserData() const { return m_userData; }

  // --- transform ----------------------------------------------------------------------------
  void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return m_position.xy(); }
  void setPositionX(float x);
  void setPositionY(float y);
  void setPositionZ(float z);
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  float getPositionZ() const { return m_position.z; }
  void setPosition3D(const Vec3& position);
  const Vec3& getPosition3D() const { return m_position; }

  /// 2D rotation in degrees, clockwise on screen: the same as a 3D rotation of -angle about z.
  void setRotation(float degrees);
  float getRotation() const { return -m_rotation.z; }
  /// Euler angles in degrees, applied about x, then y, then z.
  void setRotation3D(const Vec3& degrees);
  const Vec3& getRotation3D() const { return m_rotation; }

  /// All three axes.
  void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scale);
  void setScaleY(float scale);
  void setScaleZ(float scale);
  void setScale3D(const Vec3& scale);
  float getScale() const { return m_scale.x; }
  float getScaleX() const { return m_scale.x; }
  float getScaleY() const { return m_scale.y; }
  float getScaleZ() const { return m_scale.z; }
  const Vec3& getScale3D() const { return m_scale; }

  /// Normalised (0..1) over the content size; position, rotation and scale act about it.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return m_contentSize; }
  /// The content rectangle in the parent's space (the box around its four transformed corners).
  Rect getBoundingBox() const;

  const Mat4& getNodeToParentTransform() const;
  Mat4 getParentToNodeTransform() const;
  Mat4 getNodeToWorldTransform() const;
  Mat4 getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

  // --- look ---------------------------------------------------------------------------------
  /// An invisible node and its whole subtree are neither visited nor drawn.
  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }

  /// The displayed values are the node's own, scaled by the displayed values of a parent that
  /// cascades them (per channel, value * parent / 255).
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return m_realOpacity; }
  uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return m_realColor; }
  const Color3B& getDisplayedColor() const { return m_displayedColor; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  void updateDisplayedOpacity(uint8_t parentOpacity);
  void updateDisplayedColor(const Color3B& parentColor);

  /// Local z orders siblings; global z orders the render commands of a whole pass.
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return m_localZOrder; }
  void setGlobalZOrder(float z) { m_globalZOrder = z; }
  float getGlobalZOrder() const { return m_globalZOrder; }

  /// The node is drawn by each camera whose flag is in the mask. A node whose mask was never
  /// set takes its parent's mask when it is added, so that pieces attached later to a subtree
  /// drawn by a 3D camera are drawn by it too.
  virtual void setCameraMask(uint16_t mask, bool applyToChildren = true);
  uint16_t getCameraMask() const { return m_cameraMask; }
  /// The mask holds the flag of the camera now visiting (drawing or dispatching touches).
  bool isVisitableByVisitingCamera() const;
  /// As above, and the node and all its ancestors are visible: what touch handlers ask.
  bool isVisibleToVisitingCamera() const;

  // --- lifecycle ----------------------------------------------------------------------------
  /// Each hook passes itself on to the children. Children added or removed by a hook are
  /// handled: a child gets each hook at most once per change.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  /// Ends the node's schedules and actions, and those of its subtree.
  virtual void cleanup();
  bool isRunning() const { return m_running; }

  // --- schedules ----------------------------------------------------------------------------
  /// update(dt) every frame, under the key "engine.update".
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}
  /// See Scheduler::schedule. The node stays alive until the callback returns, even if the
  /// callback removes it from its parent.
  void schedule(Scheduler::Callback fn, const std::string& key, float interval = 0.0f,
                unsigned repeat = Scheduler::REPEAT_FOREVER, float delay = 0.0f);
  void scheduleOnce(Scheduler::Callback fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  /// Stops (and resume restarts) this node's schedules, actions and event listeners; its
  /// children go on.
  virtual void pause();
  virtual void resume();

  // --- actions ------------------------------------------------------------------------------
  /// Starts the action on this node at once; it advances with the scheduler while the node is
  /// in the running scene. Returns the action.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- drawing ------------------------------------------------------------------------------
  virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
  /// Queues the node's own render commands; nothing for a plain node. It must not add or
  /// remove children: the visit is walking them.
  virtual void draw(Renderer* /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {}
  /// The world transform computed by the last visit.
  const Mat4& getModelViewTransform() const { return m_modelView; }

 public:
  /// Public for subclasses made by templates; use create() (or makeAutoreleased) otherwise.
  Node() = default;

 protected:
  ~Node() override;

  /// Called when the displayed colour or opacity changed (vertex colours need refreshing).
  virtual void updateColor() {}

 private:
  void insertChild(Node* child, int localZOrder);
  void inheritCameraMask(uint16_t mask);
  void transformChanged() { m_transformDirty = true; }

  Node* m_parent = nullptr;
  std::vector<Node*> m_children;
  bool m_reorderDirty = false;
  int m_localZOrder = 0;
  uint64_t m_orderOfArrival = 0;
  float m_globalZOrder = 0.0f;

  std::string m_name;
  int m_tag = INVALID_TAG;
  void* m_userData = nullptr;

  Vec3 m_position;
  Vec3 m_rotation;
  Vec3 m_scale{1.0f, 1.0f, 1.0f};
  Vec2 m_anchorPoint;
  Size m_contentSize;
  mutable Mat4 m_transform;
  mutable bool m_transformDirty = true;
  Mat4 m_modelView;
  bool m_visited = false;

  bool m_visible = true;
  uint8_t m_realOpacity = 255;
  uint8_t m_displayedOpacity = 255;
  Color3B m_realColor;
  Color3B m_displayedColor;
  bool m_cascadeOpacity = false;
  bool m_cascadeColor = false;
  uint16_t m_cameraMask = static_cast<uint16_t>(CameraFlag::DEFAULT);
  bool m_cameraMaskSet = false;

  bool m_running = false;
  bool m_transitionFinished = false;
  bool m_exitStarted = false;
  // Schedules and actions are paused until the node enters the running scene.
  bool m_paused = true;
};

}  // namespace engine
