/// @file The placed-object base and creation of station objects by name.
#include "game/obj/objBase.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/three/DrawNode3D.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/ObjectData.h"
#include "game/obj/effBase.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManager.h"
#include "game/scene/GroundPoint.h"
#include "gc/ModelManager.h"

namespace game {
namespace {

// Gives station objects their common behaviour, from creation by name to placement, taps and
// removal. NewObjClass passes the arguments to the registered class, whose constructor calls
// create; that builds the model, sets the transform and attaches the object to its parent, or
// takes it off its lists if there is none. Placement goes through setPutPosition, setPutRotation
// and putCheck, which work on the boxes computed here, and putCheck leaves its result in m_putHit
// for drawAABB to colour. An object may lack a mesh, so the box code tests hasMesh first.
constexpr float kShadowLift = 0.01f;
constexpr float kShadowStretch = 0.2f;
constexpr float kDropHeight = 5.0f;

/// Models without a mesh are reported once per id, not once per object.
void reportMeshless(const OBJ_ITEM& item) {
  static std::set<std::string> reported;
  if (!reported.insert(item.model).second) return;
  engine::log(engine::LogLevel::Warning,
              "station object \"%s\": model \"%s\" cannot be built; the object has no mesh and "
              "stays out of placement, overlap and touch",
              item.id.c_str(), item.model.c_str());
}

/// The half-unit grid, toward zero: -1.3 gives -1.0 and 1.3 gives 1.0.
float snap(float v) { return std::trunc(v * 10.0f / 5.0f) * 0.5f; }

/// Shrinks the side by the inset on both ends when it is wider than the thin limit.
void inset(float& lo, float& hi) {
  if (hi - lo > objBase::kThinSide) {
    lo += objBase::kHitInset;
    hi -= objBase::kHitInset;
  }
}

/// A side narrower than the thin limit becomes the limit's width around the model origin.
void widen(float& lo, float& hi) {
  if (hi - lo < objBase::kThinSide) {
    lo = -objBase::kThinSide / 2.0f;
    hi = objBase::kThinSide / 2.0f;
  }
}

/// The upper side is open: boxes that only touch do not overlap.
bool overlapsOpen(float aLo, float aHi, float bLo, float bHi) {
  // With a at 0 to 2 and b at 2 to 4, bLo < aHi is false and so is aLo >= bLo, so the two do not
  // overlap.
  return (bLo >= aLo && bLo < aHi) || (aLo >= bLo && aLo < bHi);
}

/// Touching counts.
bool overlapsClosed(float aLo, float aHi, float bLo, float bHi) {
  return (bLo >= aLo && bLo <= aHi) || (aLo >= bLo && aLo <= bHi);
}

}  // namespace

objBase* NewObjClass(const std::string& name, const objItemArgs& args) {
  if (!args.item) return nullptr;
  return TypedRegistry<objBase>::instance().create(name, args);
}

objBase* NewObjClass(const std::string& name, const objRecordArgs& args) {
  if (!args.record) return nullptr;
  return TypedRegistry<objBase>::instance().create(name, args);
}

objBase* NewObjClass(const std::string& name, const objCharaArgs& args) {
  if (!args.item) return nullptr;
  return TypedRegistry<objBase>::instance().create(name, args);
}

objBase* NewObjClass(const std::string& name, const objCharaWaitArgs& args) {
  if (!args.item) return nullptr;
  return TypedRegistry<objBase>::instance().create(name, args);
}

objBase* NewObjClass(const std::string& name, const objTrainArgs& args) {
  if (!args.item) return nullptr;
  return TypedRegistry<objBase>::instance().create(name, args);
}

objBase* NewObjClass(const std::string& name, const objTrainEditArgs& args) {
  if (!args.item) return nullptr;
  return TypedRegistry<objBase>::instance().create(name, args);
}

objBase::objBase() : m_listNode(this) {
  if (!init()) return;
  autorelease();
  setCameraMask(kCameraMask, true);
}

objBase::~objBase() = default;

void objBase::buildModel(const OBJ_ITEM& item) {
  gc::ModelManager* models = gc::ModelManager::getReference();
  const gc::MODEL* description = models ? models->getModel(item.model) : nullptr;
  // A failed build is only reported; the object goes on to be placed and attached without a mesh.
  if (!description || !gc::Model::create(*description, item.modelNo)) reportMeshless(item);
}

void objBase::attachTo(engine::Node* parent) {
  m_parentNode = parent;
  if (parent) {
    parent->addChild(this);
    return;
  }
  // Usually reached from a constructor, where a virtual call goes to the class being constructed.
  // Classes below objBGBase have that base complete by then, so its override also clears the
  // scenery list.
  leaveLists();
}

void objBase::leaveLists() { m_listNode.cancel(); }

void objBase::create(const objItemArgs& args) {
  if (args.item) create(*args.item, args.parent, args.position, args.rotation);
}

void objBase::create(const OBJ_ITEM& item, engine::Node* parent, const engine::Vec3& position,
                     const engine::Vec3& rotation) {
  buildModel(item);
  setPosition3D(position);
  setRotation3D(rotation);
  attachTo(parent);
  m_stationObj.item = item;
}

void objBase::create(const objRecordArgs& args) {
  if (!args.record) return;
  const STATION_OBJ& record = *args.record;
  buildModel(record.item);
  setPosition3D(args.position);
  setRotation3D(args.rotation);
  attachTo(args.parent);
  // Keeps the whole record, not just its item, so its other saved fields survive until the next
  // save. Position and rotation are refreshed in getSTATION_OBJ.
  m_stationObj = record;
}

void objBase::close() {
  if (m_closed) return;
  m_closed = true;
  // The queued function holds a reference, so the object stays alive until it has been taken from
  // its parent, even if everyone else lets go first. m_closed keeps a second close from queuing
  // the removal again.
  engine::RefPtr<objBase> self(this);
  engine::MainThreadQueue::instance().post([self] { self->removeFromParent(); });
}

void objBase::setOnTouchCallBack(bool on) {
  engine::EventDispatcher& dispatcher = engine::Director::instance().getEventDispatcher();
  // One listener at a time: a second "on" replaces the first rather than doubling the taps.
  if (m_touchListener) {
    dispatcher.removeEventListener(m_touchListener);
    m_touchListener = nullptr;
  }
  if (!on) return;
  m_touchListener = engine::EventListenerTouchOneByOne::create();
  // Taps are not swallowed, so other listeners can still receive the same touch.
  m_touchListener->setSwallowTouches(false);
  m_touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
    return onTouchBegan(t, e);
  };
  m_touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
    onTouchEnded(t, e);
  };
  dispatcher.addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

bool objBase::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisibleToVisitingCamera()) return false;
  GameManager* manager = GameManager::getReference();
  engine::Camera* camera = manager ? manager->get3DCamera() : nullptr;
  if (!camera || !touch) return false;
  const engine::Ray ray = viewRay(*camera, touch->getLocationInView());
  if (!ray.intersects(getAABB())) return false;
  // The reaction comes on touch down, not on release, and only when the ray through the touched
  // point meets the object's box.
  onTouch();
  return true;
}

void objBase::onTouchEnded(engine::Touch*, engine::Event*) {}

engine::AABB objBase::getLocalMeshAABB() const {
  if (!hasMesh()) return engine::AABB(engine::Vec3(), engine::Vec3());
  return getMeshByIndex(0)->getAABB();
}

engine::AABB objBase::getWorldAABB() const {
  if (!hasMesh()) {
    const engine::Vec3 origin = getNodeToWorldTransform().getTranslation();
    // Without a mesh the box shrinks to a point at the origin, so putInsideStation can still keep
    // the object within the station.
    return engine::AABB(origin, origin);
  }
  return getAABB();
}

engine::AABB objBase::getHitAABB(float) {
  if (!hasMesh()) return engine::AABB();
  // The inset is made in model space, before the transform, so it follows the object's own sides
  // when it is turned. Height is left whole.
  engine::AABB box = getLocalMeshAABB();
  inset(box.min.x, box.max.x);
  inset(box.min.z, box.max.z);
  return box.transformed(getNodeToWorldTransform());
}

engine::AABB objBase::getTouchAABB() {
  if (!hasMesh()) return engine::AABB();
  engine::AABB box = getLocalMeshAABB();
  widen(box.min.x, box.max.x);
  widen(box.min.z, box.max.z);
  return box.transformed(getNodeToWorldTransform());
}

engine::AABB objBase::getPassAABB() { return hasMesh() ? getAABB() : engine::AABB(); }

void objBase::setPutPosition(engine::Vec3 position) {
  // Snapping comes before the station limits, so an object pushed back from an edge may end off
  // the half-unit grid.
  putInsideStation(snapToGrid(position.x), snapToGrid(position.z));
}

void objBase::putInsideStation(float x, float z) {
  // The object is moved first because getWorldAABB measures it where it currently stands.
  setPosition3D(engine::Vec3(x, 0.0f, z));

  GameStatus* status = currentGameStatus();
  int homeNum = 0;
  if (status && status->nowstation >= 0 &&
      status->nowstation < static_cast<int>(status->stationList.size()))
    homeNum = status->getNowStation().homeNum;
  const float right = static_cast<float>(homeNum) * kPlatformWidth;
  const engine::AABB box = getWorldAABB();
  // Shifts by exactly the part that sticks out: with x at 0.5 and the box starting at -0.4, x
  // becomes 0.9 and the box starts at 0. The left edge is tested first and wins when both sides
  // stick out.
  if (box.min.x < 0.0f)
    x -= box.min.x;
  else if (box.max.x > right)
    x -= box.max.x - right;
  // The station runs from z = 0 down to -kStationDepth, so the front edge is the upper limit. It
  // wins when the box is too deep for both.
  if (box.max.z > 0.0f)
    z -= box.max.z;
  else if (box.min.z < -kStationDepth)
    z += -kStationDepth - box.min.z;
  setPosition3D(engine::Vec3(x, 0.0f, z));
}

float objBase::snapToGrid(float v) { return snap(v); }

void objBase::setPutRotation() {
  engine::Vec3 rotation = getRotation3D();
  // Any fraction is dropped before the quarter turn, and the angle is not wrapped: 270 becomes
  // 360.
  rotation.y = std::trunc(rotation.y) + 90.0f;
  setRotation3D(rotation);
  // Turning changes the footprint, so the position is snapped and limited again.
  setPutPosition(getPosition3D());
  if (!m_shadow) return;
  // The shadow's stretch was computed for the old rotation, so it is removed and built anew.
  m_shadow->removeFromParent();
  m_shadow = nullptr;
  setShadow(getLocalMeshAABB());
}

void objBase::setShadow() { setShadow(getLocalMeshAABB()); }

void objBase::setShadow(const engine::AABB& box) {
  const float w = box.max.x - box.min.x;
  const float d = box.max.z - box.min.z;
  // The stretch runs along the parent's z axis and is turned into the object's frame, so the
  // shadow falls the same way however the object is rotated.
  const engine::Vec3 t =
      getParentToNodeTransform().transformVector(engine::Vec3(0.0f, 0.0f, kShadowStretch * d));
  effArgs args;
  args.model = kShadowModel;
  args.variant = 1;
  args.owner = this;
  args.position = engine::Vec3(t.x / 2.0f, kShadowLift, t.z / 2.0f);
  // For an unrotated, unscaled object with w = 2 and d = 5, t.z is 1: the shadow is 2 by 6 and
  // moved by 0.5 along z.
  args.scale = engine::Vec3(w + std::fabs(t.x), 1.0f, d + std::fabs(t.z));
  // The old pointer is overwritten, so an existing shadow must be removed beforehand, as
  // setPutRotation does. The result is null if the effect name is not registered.
  m_shadow = NewEffClass(kShadowEffect, args);
  if (m_shadow) m_shadow->setCameraMask(kCameraMask, true);
}

STATION_OBJ& objBase::getSTATION_OBJ() {
  m_stationObj.vPos = getPosition3D();
  m_stationObj.vRot = getRotation3D();
  return m_stationObj;
}

void objBase::drawAABB(engine::DrawNode3D* draw) {
  if (!draw || !hasMesh()) return;
  engine::Vec3 corners[8];
  getAABB().getCorners(corners);
  draw->drawCube(corners, m_putHit ? engine::Color4F(1.0f, 0.0f, 0.0f, 1.0f)
                                   : engine::Color4F(0.0f, 1.0f, 0.0f, 1.0f));
}

void objBase::putCheck() {
  setNearLight(true);
  // Cleared before the mesh test, so an object without a mesh counts as not overlapping.
  m_putHit = false;
  if (!hasMesh()) return;
  for (objPutBase& other : objPutBase::List::instance()) {
    objBase& f = other;
    if (&f == this || !f.hasMesh()) continue;
    // Each object is asked for its hit box with the other's top height. The base version ignores
    // that height, but an override can use it.
    const engine::AABB a = f.getHitAABB(getAABB().max.y);
    const engine::AABB b = getHitAABB(f.getAABB().max.y);
    // Only x uses the open test, so objects may stand side by side along x, while touching in z or
    // in height counts as a hit.
    m_putHit = overlapsOpen(a.min.x, a.max.x, b.min.x, b.max.x) &&
               overlapsClosed(a.min.y, a.max.y, b.min.y, b.max.y) &&
               overlapsClosed(a.min.z, a.max.z, b.min.z, b.max.z);
    if (m_putHit) return;
  }
}

void objBase::putEffect() {
  // A drop still running would have the object in mid-air, and its current height would be taken
  // as the landing place.
  if (getNumberOfRunningActions() > 0) return;
  setScale(1.0f);
  const engine::Vec3 p = getPosition3D();
  setPosition3D(engine::Vec3(p.x, kDropHeight, p.z));
  runAction(engine::Sequence::create(
      {engine::Ease::in(engine::MoveTo::create(0.2f, p), 2.0f),
       engine::Ease::bounceOut(engine::Sequence::create(
           {engine::ScaleTo::create(0.1f, 1.5f, 0.5f), engine::ScaleTo::create(0.5f, 1.0f)})),
       engine::CallFunc::create([this] {
         // Ends the effect on exact values, on the ground and at full size, whatever the eased
         // actions left behind.
         const engine::Vec3 at = getPosition3D();
         setPosition3D(engine::Vec3(at.x, 0.0f, at.z));
         setScale(1.0f);
       })}));
}

}  // namespace game
