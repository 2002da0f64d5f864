/// @file The root of a node tree shown by the director; it draws itself once per camera.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Camera;

class Scene : public Node {
 public:
  static Scene* create();
  /// Takes the director's visible size as content size and adds the default camera (an
  /// orthographic one over that size, flag DEFAULT, depth 0). The default camera follows later
  /// changes of the visible size (a new frame size or design resolution).
  bool init() override;

  /// Queues the scene for the camera now visiting. Scenes override it to queue commands of
  /// their own before (or after) the nodes; it runs once per camera.
  virtual void render(Renderer* renderer, const Mat4& eyeTransform, uint32_t flags);
  /// One pass per entered camera, in draw order, each calling render().
  void renderAllCameras(Renderer* renderer);

  /// The entered cameras in draw order.
  const std::vector<Camera*>& getCameras() const { return m_cameras; }
  Camera* getDefaultCamera() const { return m_defaultCamera; }

 public:
  /// Public for subclasses made by templates; use create() (or makeAutoreleased) otherwise.
  Scene() = default;

 protected:
  ~Scene() override;

 private:
  friend class Camera;
  void addCamera(Camera* camera);
  void removeCamera(Camera* camera);
  void sortCameras();

  std::vector<Camera*> m_cameras;  // not retained: a camera unregisters on exit
  Camera* m_defaultCamera = nullptr;
  Size m_defaultCameraSize;
};

}  // namespace engine
