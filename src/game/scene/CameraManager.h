/// @file Interface of the camera manager: the 3D camera of the current scene as an orbit around a
/// look point, with limit boxes, immediate and eased updates and the ground point under a touch.
#pragma once

#include <optional>

#include "engine/base/Vec.h"
#include "zul/Singleton.h"

namespace engine {
class Camera;
class FrameBuffer;
class Node;
}  // namespace engine

namespace game {

/// Created once at boot by the name "game::CameraManager" and reached through getReference().
///
/// The look values are a look point, a look rotation in degrees (x: elevation above the point,
/// y: azimuth around the vertical, z unused) and a look length (the distance from the point to
/// the camera). The setters and adders change only these values; the camera moves at the next
/// update() or updateAnime(). Main thread only.
class CameraManager : public zul::SingletonInterface<CameraManager> {
 public:
  /// Steers this camera from now on and gives it the default view: length 20, look point
  /// (0, 0, -2.5), rotation (30, 40, 0). Both limit boxes open up again; the limit switch keeps
  /// its state.
  virtual void init(engine::Camera* camera) = 0;
  /// Makes the camera draw into a new frame buffer of that size (developer scenes only).
  virtual void createFbo(float width, float height) = 0;
  virtual engine::Camera* get3DCamera() = 0;
  virtual engine::FrameBuffer* getFbo() = 0;
  /// Always null: nothing sets a render screen.
  virtual engine::Node* getRenderScreen() = 0;
  /// Glides the camera to the pose of the current look values over t seconds, without
  /// clamping them first.
  virtual void updateAnime(float t) = 0;
  /// Wraps the azimuth by one turn at most, clamps the look values when the limits are on and
  /// places the camera at once.
  virtual void update() = 0;
  virtual void setLimitEnable(bool enable) = 0;
  virtual void limitLookPos(const engine::Vec3& min, const engine::Vec3& max) = 0;
  virtual void limitLookRot(const engine::Vec3& min, const engine::Vec3& max) = 0;
  virtual float getLookLen() = 0;
  virtual engine::Vec3 getLookPos() = 0;
  virtual engine::Vec3 getLookRot() = 0;
  virtual void setLookLen(float length) = 0;
  virtual void setLookPos(float x, float y, float z) = 0;
  virtual void setLookRot(float x, float y, float z) = 0;
  virtual void addLookLen(float length) = 0;
  virtual void addLookPos(float dx, float dy, float dz) = 0;
  virtual void addLookRot(float dx, float dy, float dz) = 0;
  /// The point of the ground (y = 0) under a view position of the managed camera; none when
  /// the line of sight does not come down to the ground in front of the camera (or there is no
  /// camera).
  virtual std::optional<engine::Vec3> getTouch2Dto3D(const engine::Vec2& position) = 0;
};

}  // namespace game
