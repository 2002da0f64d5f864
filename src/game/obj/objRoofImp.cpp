/// @file The roof.
#include "game/obj/objRoofImp.h"

#include "engine/base/Log.h"
#include "game/obj/Lamp.h"
#include "game/obj/effBase.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Builds a roof from its own model plus a separate canopy that carries a stencil shadow, then
// switches them on messages: day and night drive the lamp and the shadow, play and edit mode the
// canopy. The constructor registers the handlers, builds the parts and finally calls the handler
// for the present hour on itself. Canopy and shadow may be null, so the handlers test them.
const zul::StaticInit s_init([] { EntryObjClass<objRoofImp, objRecordArgs>("objRoof"); });
}  // namespace

objRoofImp::objRoofImp(const objRecordArgs& args) {
  registMessage<objRoofImp, msgMorningCall>();
  registMessage<objRoofImp, msgNightCall>();
  registMessage<objRoofImp, msgStationMode>();
  registMessage<objRoofImp, msgEditMode>();
  create(args);

  gc::ModelManager* models = gc::ModelManager::getReference();
  m_upper = models ? models->createModel(kUpperModel, 0) : nullptr;
  if (!m_upper) {
    static bool reported = false;
    if (!reported)
      engine::log(engine::LogLevel::Warning,
                  "roof: model \"%s\" cannot be built; roofs stand without their canopy and "
                  "cast no shadow",
                  kUpperModel);
    reported = true;
  } else {
    // Shown by the play mode; a roof bought while editing stays bare until play resumes.
    m_upper->setVisible(false);
    addChild(m_upper);
    // The roof holds the canopy as its child from here on; giving up this reference before
    // addChild could destroy the model.
    m_upper->release();
    const engine::Vec3 top =
        m_upper->getMeshCount() > 0 ? m_upper->getMeshByIndex(0)->getAABB().max : engine::Vec3();
    effArgs shadow;
    shadow.model = kShadowModel;
    shadow.variant = kShadowVariant;
    shadow.owner = m_upper;
    shadow.position = engine::Vec3(0.0f, top.y - kShadowDrop, 0.0f);
    m_shadow = NewEffClass(kShadowEffect, shadow);
    if (m_shadow) {
      m_shadow->setScaleY(top.y);
      // The far corner counts as half the size, so a canopy top at x 2, z 1.5 gives scales 4 and
      // 2.9.
      m_shadow->setScaleX(2.0f * top.x);
      m_shadow->setScaleZ(2.0f * top.z - kShadowTrim);
    }
    // Set after the shadow hangs under the canopy, so that the mask reaches both.
    m_upper->setCameraMask(kCameraMask, true);
  }

  if (lamp::isNightNow()) {
    msgNightCall night;
    callMessage(night);
  } else {
    msgMorningCall morning;
    callMessage(morning);
  }
}

void objRoofImp::message(msgMorningCall&) {
  lamp::switchMorning(*this, true);
  if (m_shadow) m_shadow->setVisible(true);
}

void objRoofImp::message(msgNightCall&) {
  lamp::switchNight(*this, true);
  if (m_shadow) m_shadow->setVisible(false);
}

void objRoofImp::message(msgStationMode&) {
  if (m_upper) m_upper->setVisible(true);
}

void objRoofImp::message(msgEditMode&) {
  if (m_upper) m_upper->setVisible(false);
}

void objRoofImp::setPutPosition(engine::Vec3 position) {
  putInsideStation(snapToGrid(position.x), kLineZ);
}

engine::AABB objRoofImp::squareBox(float lo, float hi) {
  // Squared in local space and transformed afterwards, so the box follows the node; its y range
  // stays the mesh's own.
  engine::AABB box = getLocalMeshAABB();
  box.min.x = box.min.z = lo;
  box.max.x = box.max.z = hi;
  return box.transformed(getNodeToWorldTransform());
}

engine::AABB objRoofImp::getHitAABB(float otherTop) {
  if (!hasMesh()) return engine::AABB();
  const engine::AABB local = getLocalMeshAABB();
  // A roof 3 high meeting an object 2 high uses the z range, say -0.5 to 0.5, for a one by one
  // box.
  if (local.max.y > otherTop) return squareBox(local.min.z, local.max.z);
  return squareBox(local.min.x, local.max.x);
}

engine::AABB objRoofImp::getPassAABB() {
  if (!hasMesh()) return engine::AABB();
  const engine::AABB local = getLocalMeshAABB();
  return squareBox(local.min.z, local.max.z);
}

}  // namespace game
