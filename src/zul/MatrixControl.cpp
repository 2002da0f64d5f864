/// @file The pose of one moving thing and its matrix.
#include "zul/MatrixControl.h"

#include <cmath>

#include "engine/base/Assert.h"

namespace zul {

namespace {

// Keeps a position and rotation and derives a 4 x 4 matrix from them. An update saves the starting
// pose, lets the plug-ins change it in list order, then rebuilds the matrix and applies the
// parent. The plug-ins form a ring whose head is embedded in the control, and the movement queries
// compare the current position with the saved start.
float wrapOnce(float angle) {
  if (angle > MatrixControl::kPi) return angle - MatrixControl::kTwoPi;
  if (angle < -MatrixControl::kPi) return angle + MatrixControl::kTwoPi;
  return angle;
}

math::Vector3 unitOrZero(const math::Vector3& v) {
  if (v == math::Vector3::ZERO()) return math::Vector3::ZERO();
  return v.normalized();
}

}  // namespace

MatrixControl::MatrixControl() : m_ownMtx(math::Matrix::IDENTITY()), m_mtx(&m_ownMtx) {}

MatrixControl::~MatrixControl() {
  // The remaining nodes stay linked to each other, so a plug-in destroyed later can unlink itself
  // without touching this control.
  m_plugs.prev->next = m_plugs.next;
  m_plugs.next->prev = m_plugs.prev;
}

void MatrixControl::init() {
  m_pos = m_rot = m_prevPos = m_prevRot = m_posOld = m_rotOld = math::Vector3::ZERO();
  m_ownMtx.makeFromRotateXYZ(m_rot);
}

void MatrixControl::bindMatrix(math::Matrix* m) {
  m_mtx = m;
  updateMatrix();
}

void MatrixControl::updateMatrix() {
  const float* m = m_mtx->m;
  m_pos = {m[12], m[13], m[14]};
  m_rot = {-std::atan2(m[9], std::sqrt(m[8] * m[8] + m[10] * m[10])), std::atan2(m[8], m[10]),
           0.0f};
  // Marks the pose as unchanged, so the next update does not rebuild before the plug-ins run and
  // they still see the bound matrix as it was.
  m_prevPos = m_pos;
  m_prevRot = m_rot;
}

void MatrixControl::addPlug(McInterface* plug) {
  ENGINE_ASSERT(plug, "a plug to add is a plug");
  if (!plug) return;
  plug->unlinkPlug();
  McInterface::Node* node = &plug->m_node;
  node->prev = m_plugs.prev;
  node->next = &m_plugs;
  m_plugs.prev->next = node;
  m_plugs.prev = node;
  plug->init(this);
}

void MatrixControl::update(float dt, math::Matrix* parent) {
  if (m_pos != m_prevPos || m_rot != m_prevRot) rebuild();
  m_posOld = m_pos;
  m_rotOld = m_rot;
  for (McInterface::Node* node = m_plugs.next; node != &m_plugs;) {
    McInterface::Node* next = node->next;
    node->owner->update(dt);
    node = next;
  }
  roundRot(m_rot);
  rebuild();
  // The parent affects only the matrix, never the pose; the rebuild just before starts from the
  // pose again, so parents do not accumulate over updates.
  if (parent) math::MulMatrix(*m_mtx, *m_mtx, *parent);
  m_prevPos = m_pos;
  m_prevRot = m_rot;
}

void MatrixControl::roundRot(math::Vector3& rot) {
  rot.x = wrapOnce(rot.x);
  rot.y = wrapOnce(rot.y);
}

math::Vector3 MatrixControl::getDir(const math::Vector3& p) const { return unitOrZero(p - m_pos); }

math::Vector3 MatrixControl::getMoveDir() const { return unitOrZero(m_pos - m_posOld); }

float MatrixControl::getMoveLength() const { return (m_pos - m_posOld).length(); }

bool MatrixControl::isMove() const { return m_pos != m_posOld; }

void MatrixControl::rebuild() {
  m_mtx->makeFromRotateXYZ(m_rot);
  m_mtx->m[12] = m_pos.x;
  m_mtx->m[13] = m_pos.y;
  m_mtx->m[14] = m_pos.z;
}

}  // namespace zul
