/*
 * Checks drawing into a texture and showing that texture in the same frame. A helper node queues
 * one command between the target's begin and end and one after it, and each command notes the
 * render pass it runs in. The test then compares the order and the passes, and looks for the
 * target's texture among the drawn triangles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ThreeDFixture.h"
#include "engine/render/CustomCommand.h"
#include "engine/three/RenderTexture.h"

namespace {

using engine::RenderPassInfo;
using engine::RenderTexture;

class RenderTextureTest : public enginetest::ThreeDTest {};

/// Draws a picture into a quarter-size target each frame, as a post effect does.
class Effect : public engine::Node {
 public:
  // Both pointers must be set before the first frame, since draw() uses them unchecked; the scene
  // tree keeps the objects alive.
  RenderTexture* target = nullptr;
  engine::Sprite* source = nullptr;
  std::vector<RenderPassInfo> passes;
  std::vector<int> order;  // 1: the probe inside the target, 2: the effect's own draw

  void draw(engine::Renderer* renderer, const engine::Mat4& t, uint32_t flags) override {
    target->beginWithClear(0, 0, 0, 0);
    // Visited by hand with the identity matrix, so the sprite is placed in the target's space
    // whatever this node's own transform is.
    source->visit(renderer, engine::Mat4::IDENTITY, 0);
    m_inside.init(0.0f);
    m_inside.func = [this] { note(1); };
    renderer->addCommand(&m_inside);
    target->end();
    m_outside.init(0.0f, t, flags);
    m_outside.func = [this] { note(2); };
    renderer->addCommand(&m_outside);
  }

 private:
  void note(int what) {
    order.push_back(what);
    // The pass is copied while the command runs, because the renderer's current pass is a
    // different one by the time the test looks.
    passes.push_back(*engine::Director::instance().getRenderer().getCurrentPass());
  }
  // The commands are members because the renderer gets their addresses and runs them after draw()
  // has returned.
  engine::CustomCommand m_inside;
  engine::CustomCommand m_outside;
};

TEST_F(RenderTextureTest, DrawingBetweenBeginAndEndLandsInTheTargetFirst) {
  engine::Scene* scene = runScene();
  RenderTexture* target = RenderTexture::create(240, 270);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->getTexture()->getPixelsWide(), 240);
  EXPECT_TRUE(target->getTexture()->getPixels().empty());
  // GL stores the bottom row of a rendered texture first, so the sprite is flipped to show it
  // upright.
  EXPECT_TRUE(target->getSprite()->isFlippedY());
  auto* effect = engine::makeAutoreleased<Effect>();
  effect->target = target;
  const unsigned char white[4] = {255, 255, 255, 255};
  effect->source =
      engine::Sprite::createWithTexture(engine::Texture2D::createWithPixels(white, 1, 1, true));
  effect->addChild(effect->source);  // kept alive; drawn by the effect too
  scene->addChild(effect);
  scene->addChild(target);  // the preview
  frame();
  ASSERT_EQ(effect->order, (std::vector<int>{1, 2}));
  const RenderPassInfo& inside = effect->passes[0];
  EXPECT_EQ(inside.target, target->getFrameBuffer());
  EXPECT_TRUE(inside.clearColorBuffer);
  EXPECT_EQ(inside.clearColor, engine::Color4F(0, 0, 0, 0));
  // Inside, the target's own 240 x 270 space: its top right corner maps to (1, 1).
  engine::Vec4 corner = inside.viewProjection.transform(engine::Vec4(240, 270, 0, 1));
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
  // After end() drawing is back to no off-screen target, which is a null pointer here.
  EXPECT_EQ(effect->passes[1].target, nullptr);
  // The preview shows the target's texture.
  bool shown = false;
  for (const auto& r : backend().getRecords())
    shown = shown || (r.kind == engine::NullRenderBackend::Record::Kind::Triangles &&
                      r.textureId == target->getTexture()->getId());
  EXPECT_TRUE(shown);
  // A size with a zero side is refused.
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

}  // namespace
