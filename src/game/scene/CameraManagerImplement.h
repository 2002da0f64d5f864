/// @file The camera manager: the orbit of the current scene's 3D camera around its look point.
#pragma once

#include "engine/base/AABB.h"
#include "engine/base/Ref.h"
#include "engine/render/FrameBuffer.h"
#include "engine/scene/Camera.h"
#include "game/scene/CameraManager.h"
#include "zul/ClassRegistry.h"

namespace game {

class CameraManagerImplement : public zul::ManagerImp,
                               public zul::SingletonImplement<CameraManager> {
 public:
  /// The default look values of init().
  static constexpr float kInitLength = 20.0f;
  static constexpr float kUnlimited = 999999.0f;
  static constexpr float kDegree = 0.017453292f;

  CameraManagerImplement();
  ~CameraManagerImplement() override;

  void init(engine::Camera* camera) override;
  void createFbo(float width, float height) override;
  engine::Camera* get3DCamera() override { return m_camera.get(); }
  engine::FrameBuffer* getFbo() override { return m_fbo.get(); }
  engine::Node* getRenderScreen() override { return m_renderScreen; }
  void updateAnime(float t) override;
  void update() override;
  void setLimitEnable(bool enable) override { m_limit = enable; }
  void limitLookPos(const engine::Vec3& min, const engine::Vec3& max) override;
  void limitLookRot(const engine::Vec3& min, const engine::Vec3& max) override;
  float getLookLen() override { return m_lookLen; }
  engine::Vec3 getLookPos() override { return m_lookPos; }
  engine::Vec3 getLookRot() override { return m_lookRot; }
  void setLookLen(float length) override { m_lookLen = length; }
  void setLookPos(float x, float y, float z) override { m_lookPos = engine::Vec3(x, y, z); }
  void setLookRot(float x, float y, float z) override { m_lookRot = engine::Vec3(x, y, z); }
  void addLookLen(float length) override { m_lookLen += length; }
  void addLookPos(float dx, float dy, float dz) override;
  void addLookRot(float dx, float dy, float dz) override;
  std::optional<engine::Vec3> getTouch2Dto3D(const engine::Vec2& position) override;

  /// Where the camera stands for the current look values.
  engine::Vec3 cameraPosition() const;

 private:
  void rangeCheck();
  /// Stands the camera at the look pose of the current values (no clamping).
  void placeCamera();

  // The camera is the scene's; the reference keeps a camera of a scene that has ended from
  // being freed under the manager until the next init() replaces it.
  engine::RefPtr<engine::Camera> m_camera;
  engine::RefPtr<engine::FrameBuffer> m_fbo;
  engine::Node* m_renderScreen = nullptr;
  engine::Vec3 m_lookPos;
  engine::Vec3 m_lookRot;
  float m_lookLen = 0.0f;
  bool m_limit = true;
  engine::AABB m_posLimit;
  engine::AABB m_rotLimit;
};

}  // namespace game
