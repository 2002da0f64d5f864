/// @file Every 3D object that stands in a station or depot: a model made by name from an item or
/// a placement record, snapped to the station grid, turned, tested for overlap, picked by
/// touch, given a box shadow and dropped in with a bounce when it is placed.
#pragma once

#include <cstdint>

#include "engine/base/AABB.h"
#include "engine/base/Vec.h"
#include "game/data/GameStatus.h"
#include "game/obj/objArgs.h"
#include "gc/Model.h"
#include "zul/List.h"

namespace engine {
class DrawNode3D;
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace game {

class effBase;

/// Station coordinates: world units, y up, the ground at y = 0; the station area runs from
/// x = 0 to homeNum x 5 and from z = -5 to 0.
///
/// Every box comes from the first mesh's local box, except the world box, which is the engine's
/// box of all the model's own meshes (children not included). An object whose item names a
/// model the lists do not hold has no mesh: its boxes are empty (a point at its origin where a
/// position is needed), so it is never touched and never overlaps anything.
class objBase : public gc::Model {
 public:
  using List = zul::AutoList<objBase>;

  static constexpr std::uint16_t kCameraMask = 2;
  /// Hit boxes wider than this lose kHitInset on each side; touch boxes narrower than it widen
  /// to it, around the model origin.
  static constexpr float kThinSide = 0.3f;
  static constexpr float kHitInset = 0.15f;
  static constexpr float kStationDepth = 5.0f;
  static constexpr float kPlatformWidth = 5.0f;
  static constexpr const char* kShadowEffect = "effShadowBox";
  static constexpr const char* kShadowModel = "箱影";

  /// The item convention: builds the item's model, places it and adds it to the parent.
  virtual void create(const objItemArgs& args);
  virtual void create(const OBJ_ITEM& item, engine::Node* parent, const engine::Vec3& position,
                      const engine::Vec3& rotation);
  /// The record convention as saved scenery takes it: the record's item and a copy of the
  /// whole record; the facilities build on it.
  virtual void create(const objRecordArgs& args);

  virtual bool isPutHit() const { return m_putHit; }
  /// A tap on the object; nothing here.
  virtual void onTouch() {}
  /// Recomputes what depends on the other placed objects; nothing here.
  virtual void dataUpdate() {}
  /// Snaps to the half-unit grid (toward zero), at height 0, then shifts the object back inside
  /// the station area by its world box: left side and front side (max z) checked first.
  virtual void setPutPosition(engine::Vec3 position);
  /// A quarter turn about y; the angle keeps growing past 360. Re-snaps and rebuilds the shadow.
  virtual void setPutRotation();
  virtual bool isRotMove() { return true; }
  /// otherTop is the top of the other object's world box; unused here.
  virtual engine::AABB getHitAABB(float otherTop);
  virtual engine::AABB getTouchAABB();
  virtual engine::AABB getPassAABB();

  /// Removes the object from its parent once, at the end of the scheduler update in which the
  /// main-thread queue next runs; until then it stays in every list. Safe from the object's
  /// own handlers, actions and per-frame step.
  void close();
  bool isClosed() const { return m_closed; }

  /// On: a non-swallowing touch listener on this node whose began callback calls onTouch() for
  /// a tap whose ray meets the world box. Off: that listener goes.
  void setOnTouchCallBack(bool on);
  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onTouchEnded(engine::Touch* touch, engine::Event* event);

  void setShadow();
  /// A box shadow for the box (in model space), stretched a fifth of its depth toward the
  /// parent's +z side however the object is turned.
  void setShadow(const engine::AABB& box);
  effBase* getShadow() const { return m_shadow; }

  /// The placement record with the node's current position and rotation.
  STATION_OBJ& getSTATION_OBJ();
  /// The world box as a cube: red while the last putCheck found an overlap, green otherwise.
  void drawAABB(engine::DrawNode3D* draw);
  /// Overlap against every other facility; the result is read with isPutHit().
  void putCheck();
  /// The drop-in of a newly bought object; nothing while the node runs actions.
  void putEffect();

  bool hasMesh() const { return getMeshCount() > 0; }
  /// The first mesh's box in model space; a point at the origin without a mesh.
  engine::AABB getLocalMeshAABB() const;
  /// The engine's world box of the model; a point at the node's origin without a mesh.
  engine::AABB getWorldAABB() const;
  engine::Node* getParentNode() const { return m_parentNode; }

 protected:
  objBase();
  ~objBase() override;

  /// Builds the model of an item; without one the object stays meshless (logged once per
  /// model id).
  void buildModel(const OBJ_ITEM& item);
  /// Adds the object to the parent, or for a null parent takes it out of every list it is in.
  void attachTo(engine::Node* parent);
  /// Leaves the lists of a measure-only object; classes with lists of their own extend it.
  virtual void leaveLists();
  /// Stands the object at (x, 0, z), then shifts it back inside the station area by its world
  /// box: left side and front side (max z) checked first.
  void putInsideStation(float x, float z);
  /// The half-unit grid, toward zero: -1.3 gives -1.0 and 1.3 gives 1.0.
  static float snapToGrid(float v);

  STATION_OBJ m_stationObj;

 private:
  List::Node m_listNode;
  engine::EventListenerTouchOneByOne* m_touchListener = nullptr;  // the dispatcher holds it
  bool m_putHit = false;
  bool m_closed = false;
  effBase* m_shadow = nullptr;  // a child
  engine::Node* m_parentNode = nullptr;
};

}  // namespace game
