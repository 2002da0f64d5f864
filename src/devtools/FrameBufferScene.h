/// @file A developer scene for off-screen drawing and a touch-driven camera: "ポイント" glides
/// to and fro under a camera that a one-finger drag moves over the ground, and in the middle of
/// the screen a second camera shows "電車・緑" spinning, drawn into a frame buffer.
#pragma once

#include <vector>

#include "gc/SceneBase.h"

namespace engine {
class Camera;
class Event;
class FrameBuffer;
class Touch;
namespace ui {
class Layout;
}
}  // namespace engine

namespace gc {
class Model;
}

namespace game {

/// Registered as "game::FrameBufferScene". Camera flag 2 draws the 3D layer (the main camera,
/// beside the game manager's own 3D camera), flag 4 the off-screen layout.
class FrameBufferScene : public gc::SceneBase {
 public:
  static constexpr uint16_t kMainFlag = 2;
  static constexpr uint16_t kBufferFlag = 4;
  static constexpr float kGlideSeconds = 15.0f;
  static constexpr float kGlideEndX = 200.0f;

  FrameBufferScene();

  void touchBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void touchMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void touchEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void setBufferScene();

  engine::Camera* getMainCamera() const { return m_camera; }
  engine::Camera* getBufferCamera() const { return m_bufferCamera; }
  engine::FrameBuffer* getFrameBuffer() const { return m_frameBuffer; }
  gc::Model* getMovingModel() const { return m_model; }

 private:
  engine::Camera* m_camera = nullptr;  // the 3D layer's child
  engine::ui::Layout* m_ui = nullptr;
  gc::Model* m_model = nullptr;  // the 3D layer's child
  engine::Camera* m_bufferCamera = nullptr;
  engine::FrameBuffer* m_frameBuffer = nullptr;  // held by its camera
};

}  // namespace game
