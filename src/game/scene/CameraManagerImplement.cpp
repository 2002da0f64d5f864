/// @file The camera manager.
#include "game/scene/CameraManagerImplement.h"

#include <algorithm>
#include <cmath>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "game/scene/GroundPoint.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Keeps the look values of an orbiting 3D camera and turns them into a camera pose. Setters and
// adders change just the stored numbers; update() wraps and clamps them and places the camera at
// once, while updateAnime() glides there without that check. Both get the pose from placeCamera(),
// which takes the position from cameraPosition(). init() has to supply a camera first, since
// without one the values change but nothing moves.
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, CameraManagerImplement>("zul::ManagerImp",
                                                           "game::CameraManager");
});

constexpr float kEaseRate = 2.0f;
constexpr uint8_t kFboId = 1;
constexpr float kFov = 45.0f;
constexpr float kNear = 0.1f;
constexpr float kFar = 300.0f;

engine::AABB unlimited() {
  const float n = CameraManagerImplement::kUnlimited;
  return engine::AABB(engine::Vec3(-n, -n, -n), engine::Vec3(n, n, n));
}

/// Raised to the minimum first, then lowered to the maximum: an upside-down box yields its
/// maximum.
float clampToBox(float v, float lo, float hi) {
  // Not std::clamp, whose result is undefined when lo exceeds hi. Here 3 in a box from 5 to 2 is
  // raised to 5, then lowered to 2.
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return v;
}

engine::Vec3 clampToBox(const engine::Vec3& v, const engine::AABB& box) {
  return engine::Vec3(clampToBox(v.x, box.min.x, box.max.x), clampToBox(v.y, box.min.y, box.max.y),
                      clampToBox(v.z, box.min.z, box.max.z));
}

}  // namespace

CameraManagerImplement::CameraManagerImplement()
    : m_posLimit(unlimited()), m_rotLimit(unlimited()) {}

CameraManagerImplement::~CameraManagerImplement() = default;

void CameraManagerImplement::init(engine::Camera* camera) {
  m_camera = camera;
  setLookLen(kInitLength);
  setLookPos(0.0f, 0.0f, -2.5f);
  setLookRot(30.0f, 40.0f, 0.0f);
  // Opened before update(), which would otherwise clamp the default view to the boxes left by the
  // previous user of the manager.
  m_posLimit = unlimited();
  m_rotLimit = unlimited();
  update();
}

void CameraManagerImplement::createFbo(float width, float height) {
  const auto w = static_cast<unsigned>(width);
  const auto h = static_cast<unsigned>(height);
  engine::FrameBuffer* fbo = engine::FrameBuffer::create(kFboId, w, h);
  engine::RenderTarget* colour = engine::RenderTarget::create(w, h);
  engine::RenderTargetDepthStencil* depth = engine::RenderTargetDepthStencil::create(w, h);
  // Checked before m_fbo is replaced, so a failed creation leaves the earlier buffer in place.
  if (!fbo || !colour || !depth) return;
  m_fbo = fbo;
  m_fbo->attachRenderTarget(colour);
  m_fbo->attachDepthStencilTarget(depth);
  m_fbo->setClearColor(engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
  m_fbo->clearFBO();
  // init() does not attach the buffer later, so the camera must be set before this call for it to
  // draw there.
  if (!m_camera) return;
  m_camera->initPerspective(kFov, width / height, kNear, kFar);
  m_camera->setFrameBufferObject(m_fbo.get());
}

// Spherical coordinates, with azimuth 0 on the +z side. The default view, rotation (30, 40),
// length 20 and look point z -2.5, gives about (11.13, 10, 10.77).
engine::Vec3 CameraManagerImplement::cameraPosition() const {
  const float rx = m_lookRot.x * kDegree;
  const float ry = m_lookRot.y * kDegree;
  const engine::Vec3 offset(std::cos(rx) * std::sin(ry), std::sin(rx), std::cos(rx) * std::cos(ry));
  return m_lookPos + offset * m_lookLen;
}

// Needs a camera; both callers check for one. The position is set first because lookAt turns the
// camera from where it stands.
void CameraManagerImplement::placeCamera() {
  m_camera->setPosition3D(cameraPosition());
  m_camera->lookAt(m_lookPos, engine::Vec3(0.0f, 1.0f, 0.0f));
}

void CameraManagerImplement::update() {
  rangeCheck();
  if (m_camera) placeCamera();
}

void CameraManagerImplement::updateAnime(float t) {
  if (!m_camera) return;
  const engine::Vec3 position = m_camera->getPosition3D();
  const engine::Vec3 rotation = m_camera->getRotation3D();
  // Places the camera at the target for a moment so that lookAt works out the final rotation,
  // which is then read back.
  placeCamera();
  const engine::Vec3 targetPosition = m_camera->getPosition3D();
  const engine::Vec3 targetRotation = m_camera->getRotation3D();
  // Back to the old pose, since MoveTo and RotateTo start from the current one; left at the
  // target, the camera would jump there and have nothing to glide.
  m_camera->setPosition3D(position);
  m_camera->setRotation3D(rotation);
  m_camera->runAction(
      engine::Ease::inOut(engine::Spawn::create({engine::MoveTo::create(t, targetPosition),
                                                 engine::RotateTo::create(t, targetRotation)}),
                          kEaseRate));
}

void CameraManagerImplement::rangeCheck() {
  // 370 becomes 10 and -30 becomes 330, while 800 is still 440 after one call. This runs before
  // the clamp, so azimuth limits must be given within 0 to 360: -10 is already 350 when it meets
  // the box.
  if (m_lookRot.y > 360.0f)
    m_lookRot.y -= 360.0f;
  else if (m_lookRot.y < 0.0f)
    m_lookRot.y += 360.0f;
  if (!m_limit) return;
  m_lookPos = clampToBox(m_lookPos, m_posLimit);
  m_lookRot = clampToBox(m_lookRot, m_rotLimit);
}

void CameraManagerImplement::limitLookPos(const engine::Vec3& min, const engine::Vec3& max) {
  m_posLimit = engine::AABB(min, max);
}

void CameraManagerImplement::limitLookRot(const engine::Vec3& min, const engine::Vec3& max) {
  m_rotLimit = engine::AABB(min, max);
}

void CameraManagerImplement::addLookPos(float dx, float dy, float dz) {
  m_lookPos += engine::Vec3(dx, dy, dz);
}

void CameraManagerImplement::addLookRot(float dx, float dy, float dz) {
  m_lookRot += engine::Vec3(dx, dy, dz);
}

std::optional<engine::Vec3> CameraManagerImplement::getTouch2Dto3D(const engine::Vec2& position) {
  if (!m_camera) return std::nullopt;
  // Works from the camera's present pose, so look values changed since the last update have no
  // effect on the result yet.
  return groundPointUnder(*m_camera, position);
}

}  // namespace game
