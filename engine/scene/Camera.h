/// @file A camera node: which nodes it draws (its flag against their masks) and how it sees them.
///
/// Each scene draws once per entered camera, in depth order (ties in the order the cameras
/// entered); the scene's default camera has depth 0 and new cameras -1, so by default they draw
/// below the default camera's 2D layer.
#pragma once

#include <cstdint>

#include "engine/base/AABB.h"
#include "engine/base/Mat4.h"
#include "engine/render/FrameBuffer.h"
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

  /// Turns the camera (its 3D rotation, readable back as Euler angles) so that it looks from
  /// its position at target, both in its parent's space, with up as near its up as possible.
  /// Nothing changes when target is the position or up is parallel to the line of sight.
  void lookAt(const Vec3& target, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));

  /// A world point in view coordinates: design units over the visible size, origin at the top
  /// left, y down (what a touch's view location is in).
  Vec2 project(const Vec3& worldPoint) const;
  /// src is (view x, view y, depth) with the depth in normalised device units: -1 is the near
  /// plane and +1 the far plane. Returns the world point there.
  Vec3 unproject(const Vec3& src) const;
  /// The same over a viewport of the given size.
  Vec2 project(const Size& viewport, const Vec3& worldPoint) const;
  Vec3 unproject(const Size& viewport, const Vec3& src) const;

  /// Whether any part of a world-space box can be seen by the camera.
  bool isVisibleInFrustum(const AABB& worldBox) const;

  /// The camera then draws into the frame buffer (retained) instead of the screen; null goes
  /// back to the screen.
  void setFrameBufferObject(FrameBuffer* frameBuffer) { m_frameBuffer = frameBuffer; }
  FrameBuffer* getFrameBufferObject() const { return m_frameBuffer.get(); }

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
  RefPtr<FrameBuffer> m_frameBuffer;
};

}  // namespace engine
