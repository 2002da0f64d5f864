/*
 * Queues GL state changes as commands around a 3D pass and compares the exact list of calls the
 * device received in one frame. A node adds an opening and a closing command; global z puts them
 * in order, and the 2D pass that follows resets what they leave behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ThreeDFixture.h"
#include "engine/render/GL.h"
#include "engine/render/StateCommand.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Sprite.h"

namespace {

namespace gl = engine::gl;
using Lines = std::vector<std::string>;

class StateCommandTest : public enginetest::ThreeDTest {};

/// Queues the station scene's stencil bracket (start at global z 1, end at 3) in every pass.
class BracketNode : public engine::Node {
 public:
  // The commands are filled once and queued again each frame. The closing one turns off the
  // stencil test but not face culling, so culling is still on when the 3D pass ends.
  BracketNode() {
    m_start.init(1.0f);
    m_start.enable(gl::CULL_FACE).enable(gl::STENCIL_TEST).stencilMask(0xFF);
    m_end.init(3.0f);
    m_end.depthMask(true)
        .cullFace(gl::BACK)
        .stencilFunc(gl::ALWAYS, 0, 0xFF)
        .stencilOp(gl::KEEP, gl::KEEP, gl::KEEP)
        .disable(gl::STENCIL_TEST);
  }
  void draw(engine::Renderer* renderer, const engine::Mat4&, uint32_t) override {
    renderer->addCommand(&m_end);  // queue order must not matter, only the global z
    renderer->addCommand(&m_start);
  }

 private:
  engine::StateCommand m_start;
  engine::StateCommand m_end;
};

TEST_F(StateCommandTest, BracketRunsByGlobalZAndTheLater2DPassStartsClean) {
  engine::Scene* scene = runScene();
  engine::Camera* camera = engine::Camera::createPerspective(45.0f, 1.5f, 0.1f, 300.0f);
  camera->setCameraFlag(engine::CameraFlag::USER1);
  scene->addChild(camera);
  auto* bracket = engine::makeAutoreleased<BracketNode>();
  // Limits the node to the 3D camera; otherwise the default camera's pass would queue the same
  // commands again.
  bracket->setCameraMask(static_cast<uint16_t>(engine::CameraFlag::USER1));
  scene->addChild(bracket);
  // A flipped UI sprite, drawn by the default camera after the 3D pass.
  const unsigned char white[4] = {255, 255, 255, 255};
  engine::Sprite* sprite =
      engine::Sprite::createWithTexture(engine::Texture2D::createWithPixels(white, 1, 1, true));
  // A turned sprite can show its back, which face culling left on by the 3D pass could remove.
  sprite->setRotation3D(engine::Vec3(-90, 180, 0));
  scene->addChild(sprite);
  // Drops the calls made while the scene was set up, so the list below holds this frame only.
  gl().clearCalls();
  frame();
  // The first eight calls are the bracket in z order. The last three are the 2D pass clearing
  // culling, stencil and depth tests; it disables the stencil test even though the bracket has
  // just done so.
  EXPECT_EQ(gl().calls(),
            (Lines{"enable(CULL_FACE)", "enable(STENCIL_TEST)", "stencilMask(0xff)", "depthMask(1)",
                   "cullFace(BACK)", "stencilFunc(ALWAYS, 0, 0xff)", "stencilOp(KEEP, KEEP, KEEP)",
                   "disable(STENCIL_TEST)", "disable(CULL_FACE)", "disable(STENCIL_TEST)",
                   "disable(DEPTH_TEST)"}));
  EXPECT_FALSE(gl().state().isEnabled(gl::CULL_FACE));
  EXPECT_FALSE(gl().state().isEnabled(gl::STENCIL_TEST));
}

}  // namespace
