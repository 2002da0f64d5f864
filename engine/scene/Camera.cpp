/// @file A camera node.
#include "engine/scene/Camera.h"

#include "engine/base/Frustum.h"
#include "engine/base/LookRotation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// A plain pointer that holds no reference, so the destructor has to clear it when the camera being
// visited dies; otherwise getVisitingCamera would hand out a dead camera.
const Camera* g_visiting = nullptr;
}

Camera* Camera::createPerspective(float fovYDegrees, float aspect, float nearPlane,
                                  float farPlane) {
  Camera* camera = makeAutoreleased<Camera>();
  if (camera) camera->initPerspective(fovYDegrees, aspect, nearPlane, farPlane);
  return camera;
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
  Camera* camera = makeAutoreleased<Camera>();
  if (camera) camera->initOrthographic(width, height, nearPlane, farPlane);
  return camera;
}

Camera::~Camera() {
  if (g_visiting == this) g_visiting = nullptr;
}

const Camera* Camera::getVisitingCamera() { return g_visiting; }

void Camera::setVisitingCamera(const Camera* camera) { g_visiting = camera; }

bool Camera::initPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  m_type = Type::Perspective;
  m_projection = Mat4::perspective(fovYDegrees, aspect, nearPlane, farPlane);
  return true;
}

bool Camera::initOrthographic(float width, float height, float nearPlane, float farPlane) {
  m_type = Type::Orthographic;
  m_projection = Mat4::orthographic(0.0f, width, 0.0f, height, nearPlane, farPlane);
  return true;
}

void Camera::setDepth(int depth) {
  if (m_depth == depth) return;
  m_depth = depth;
  // Outside a scene there is no list to reorder, so the depth is only stored.
  if (m_scene) m_scene->sortCameras();
}

// Inverted afresh on each call, so moving the camera or a parent needs no invalidation; keep the
// result when using it for many points.
Mat4 Camera::getViewMatrix() const { return getNodeToWorldTransform().getInversed(); }

Mat4 Camera::getViewProjectionMatrix() const { return m_projection * getViewMatrix(); }

void Camera::lookAt(const Vec3& target, const Vec3& up) {
  Vec3 degrees;
  if (lookRotation(target - getPosition3D(), up, &degrees)) setRotation3D(degrees);
}

Vec2 Camera::project(const Vec3& worldPoint) const {
  return project(Director::instance().getVisibleSize(), worldPoint);
}

Vec3 Camera::unproject(const Vec3& src) const {
  return unproject(Director::instance().getVisibleSize(), src);
}

Vec2 Camera::project(const Size& viewport, const Vec3& worldPoint) const {
  Vec4 clip = getViewProjectionMatrix().transform(Vec4(worldPoint, 1.0f));
  // No perspective division is possible here. The result (0, 0) is also the top left corner, so
  // callers cannot tell the two apart.
  if (clip.w == 0.0f) return Vec2();
  float nx = clip.x / clip.w, ny = clip.y / clip.w;
  // Maps -1..1 to the viewport and flips y. Over 800 x 600, normalised (0.5, 0.5) becomes (600,
  // 150).
  return Vec2((nx + 1.0f) * 0.5f * viewport.width, (1.0f - ny) * 0.5f * viewport.height);
}

Vec3 Camera::unproject(const Size& viewport, const Vec3& src) const {
  if (viewport.width <= 0.0f || viewport.height <= 0.0f) return Vec3();
  // Undoes the mapping of project: over 800 x 600, (600, 150) gives back (0.5, 0.5).
  Vec4 ndc(src.x / viewport.width * 2.0f - 1.0f, 1.0f - src.y / viewport.height * 2.0f, src.z,
           1.0f);
  Vec4 p = getViewProjectionMatrix().getInversed().transform(ndc);
  if (p.w == 0.0f) return Vec3();
  return Vec3(p.x / p.w, p.y / p.w, p.z / p.w);
}

bool Camera::isVisibleInFrustum(const AABB& worldBox) const {
  return !Frustum(getViewProjectionMatrix()).isOutOfFrustum(worldBox);
}

void Camera::onEnter() {
  Node::onEnter();
  // A camera that is still registered is not added a second time.
  if (!m_scene) {
    m_scene = getScene();
    if (m_scene) m_scene->addCamera(this);
  }
}

void Camera::onExit() {
  // Uses the scene remembered on entering rather than asking getScene() again, so the removal
  // reaches the list the camera was added to.
  if (m_scene) {
    m_scene->removeCamera(this);
    m_scene = nullptr;
  }
  Node::onExit();
}

}  // namespace engine
