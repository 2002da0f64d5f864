/// @file A camera node.
#include "engine/scene/Camera.h"

#include "engine/scene/Scene.h"

namespace engine {
namespace {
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
  if (m_scene) m_scene->sortCameras();
}

Mat4 Camera::getViewMatrix() const { return getNodeToWorldTransform().getInversed(); }

Mat4 Camera::getViewProjectionMatrix() const { return m_projection * getViewMatrix(); }

void Camera::onEnter() {
  Node::onEnter();
  if (!m_scene) {
    m_scene = getScene();
    if (m_scene) m_scene->addCamera(this);
  }
}

void Camera::onExit() {
  if (m_scene) {
    m_scene->removeCamera(this);
    m_scene = nullptr;
  }
  Node::onExit();
}

}  // namespace engine
