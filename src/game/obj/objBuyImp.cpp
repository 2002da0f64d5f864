/// @file The buy object.
#include "game/obj/objBuyImp.h"

#include "engine/base/Color.h"
#include "engine/three/DrawNode3D.h"
#include "game/obj/objPutBase.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Tests whether a buy object overlaps anything placed and draws its box in the colour of the
// answer. putCheck() walks the facilities first and the other buy objects second and leaves the
// result in m_buyHit, which drawAABB() reads, so the colour is as old as the last check.
const zul::StaticInit s_init([] { EntryObjClass<objBuyImp, objItemArgs>("objBuy"); });

/// The upper side is open: ranges that only touch do not overlap.
bool overlapsOpen(float aLo, float aHi, float bLo, float bHi) {
  // With a = 0 to 1 and b = 1 to 2 both halves fail, so side-by-side neighbours pass.
  return (bLo >= aLo && bLo < aHi) || (aLo >= bLo && aLo < bHi);
}

/// Touching counts.
bool overlapsClosed(float aLo, float aHi, float bLo, float bHi) {
  return (bLo >= aLo && bLo <= aHi) || (aLo >= bLo && aLo <= bHi);
}
}  // namespace

objBuyImp::objBuyImp(const objItemArgs& args) {
  create(args);
  setTouchEnable(true);
}

void objBuyImp::putCheck() {
  setNearLight(true);
  m_buyHit = false;
  // Without a mesh the object has no box and never overlaps.
  if (!hasMesh()) return;
  const engine::AABB mine = getAABB();
  for (objPutBase& facility : objPutBase::List::instance()) {
    objBase& other = facility;
    if (!other.hasMesh()) continue;
    if (other.getAABB().intersects(mine)) {
      m_buyHit = true;
      return;
    }
  }
  for (objBuyBase& other : objBuyBase::List::instance()) {
    if (&other == this || !other.hasMesh()) continue;
    const engine::AABB a = other.getAABB();
    // Each round overwrites the flag, so the loop must stop at the first hit or a later miss would
    // clear it.
    m_buyHit = overlapsOpen(a.min.x, a.max.x, mine.min.x, mine.max.x) &&
               overlapsClosed(a.min.y, a.max.y, mine.min.y, mine.max.y) &&
               overlapsClosed(a.min.z, a.max.z, mine.min.z, mine.max.z);
    if (m_buyHit) return;
  }
}

void objBuyImp::drawAABB(engine::DrawNode3D* draw) {
  if (!draw || !hasMesh()) return;
  engine::Vec3 corners[8];
  getAABB().getCorners(corners);
  draw->drawCube(corners, m_buyHit ? engine::Color4F(1.0f, 0.0f, 0.0f, 1.0f)
                                   : engine::Color4F(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace game
