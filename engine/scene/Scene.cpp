/// @file The root of a node tree shown by the director.
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"

namespace engine {

// Draws a node tree once for each registered camera, from a depth-sorted camera list. init builds
// a default orthographic camera over the director's visible size; renderAllCameras refits it when
// that size changes, then opens a pass per camera, publishes that camera as the visiting one and
// calls the virtual render.
Scene* Scene::create() { return makeAutoreleased<Scene>(); }

Scene::~Scene() {
  // Cameras and scene point at each other without ownership, so a camera that outlives the scene
  // must lose its pointer here.
  for (Camera* camera : m_cameras) camera->m_scene = nullptr;
}

bool Scene::init() {
  Size size = Director::instance().getVisibleSize();
  setContentSize(size);
  Camera* camera = Camera::createOrthographic(size.width, size.height, -1024.0f, 1024.0f);
  if (!camera) return false;
  camera->setDepth(0);
  m_defaultCamera = camera;
  m_defaultCameraSize = size;
  addChild(camera);
  return true;
}

void Scene::render(Renderer* renderer, const Mat4& eyeTransform, uint32_t flags) {
  visit(renderer, eyeTransform, flags);
}

void Scene::renderAllCameras(Renderer* renderer) {
  const Camera* previous = Camera::getVisitingCamera();
  Size visible = Director::instance().getVisibleSize();
  if (m_defaultCamera && visible != m_defaultCameraSize && visible.width > 0.0f &&
      visible.height > 0.0f) {
    m_defaultCamera->initOrthographic(visible.width, visible.height, -1024.0f, 1024.0f);
    m_defaultCameraSize = visible;
  }
  // Walks a copy because render is overridable, and a camera registered there would invalidate
  // iterators into m_cameras.
  std::vector<Camera*> cameras = m_cameras;
  for (Camera* camera : cameras) {
    RenderPassInfo pass;
    pass.viewProjection = camera->getViewProjectionMatrix();
    pass.cameraFlag = camera->getCameraFlag();
    if (FrameBuffer* fb = camera->getFrameBufferObject()) {
      pass.target = fb;
      pass.clearColorBuffer = true;
      pass.clearColor = fb->getClearColor();
    }
    Camera::setVisitingCamera(camera);
    renderer->beginPass(pass);
    render(renderer, Mat4::IDENTITY, 0);
    renderer->endPass();
  }
  // Calls can nest: a TransitionScene renders other scenes from inside its own pass and needs its
  // camera back.
  Camera::setVisitingCamera(previous);
}

void Scene::addCamera(Camera* camera) {
  m_cameras.push_back(camera);
  sortCameras();
}

void Scene::removeCamera(Camera* camera) {
  m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), camera), m_cameras.end());
}

void Scene::sortCameras() {
  // The stable sort keeps cameras of equal depth in the order they were added.
  std::stable_sort(m_cameras.begin(), m_cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->getDepth() < b->getDepth(); });
}

}  // namespace engine
