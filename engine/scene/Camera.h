/// @file A camera node: which nodes it draws (its flag against their masks) and how it sees them.
///
/// Each scene draws once per entered camera, in depth order (ties in the order the cameras
/// entered); the scene's default camera has depth 0 and new cameras -1, so by default they draw
/// below the default camera's 2D layer.
#pragma once

#include <cstdint>

#include "engine/base/Mat4.h"
#include "engine/scene/Node.h"

namespace engine {

class Camera : public Node {
 public:
  enum class Type { Perspective, Orthographic };

  /// Vertical field of view in degrees.
  static Camera* createPerspective(float fovYDegrees, float aspect, float nearPlane,
                                   float farPlane);
  /// Sees x in [0, width] and y in [0, height] from its position, looking down -z.
  static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);

  /// The camera whose pass is being gathered, or whose turn it is in touch dispatch; null
  /// otherwise.
  static const Camera* getVisitingCamera();
  /// For the scene's draw and the touch dispatcher.
  static void setVisitingCamera(const Camera* camera);

  void setCameraFlag(uint16_t flag) { m_flag = flag; }
  void setCameraFlag(CameraFlag flag) { m_flag = static_cast<uint16_t>(flag); }
  uint16_t getCameraFlag() const { return m_flag; }
  void setDepth(int depth);
  int getDepth() const { return m_depth; }
  Type getType() const { return m_type; }

  const Mat4& getProjectionMatrix() const { return m_projection; }
  void setProjectionMatrix(const Mat4& projection) { m_projection = projection; }
  /// The inverse of the camera's world transform.
  Mat4 getViewMatrix() const;
  Mat4 getViewProjectionMatrix() const;

  bool initPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  bool initOrthographic(float width, float height, float nearPlane, float farPlane);

  void onEnter() override;
  void onExit() override;

 public:
  /// Public for subclasses made by templates; use create() (or makeAutoreleased) otherwise.
  Camera() = default;

 protected:
  ~Camera() override;

 private:
  friend class Scene;
  Type m_type = Type::Orthographic;
  Mat4 m_projection;
  uint16_t m_flag = static_cast<uint16_t>(CameraFlag::DEFAULT);
  int m_depth = -1;
  Scene* m_scene = nullptr;  // the scene it registered with while entered
};

}  // namespace engine
