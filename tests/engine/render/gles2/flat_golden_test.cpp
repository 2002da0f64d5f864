#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameBuffer.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

namespace {

using engine::Color3B;
using engine::ui::Layout;

Layout* panel(const Color3B& color, float w, float h) {
  Layout* l = Layout::create();
  l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
  l->setBackGroundColor(color);
  l->setContentSize(engine::Size(w, h));
  return l;
}

/// 8 x 8 white with a one-pixel dark frame, so its edges show where it is cut.
engine::Texture2D* framedTexture() {
  std::vector<unsigned char> px(8 * 8 * 4, 255);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (x == 0 || y == 0 || x == 7 || y == 7)
        for (int c = 0; c < 3; ++c) px[(y * 8 + x) * 4 + c] = 40;
  engine::Texture2D* t = engine::Texture2D::createWithPixels(px.data(), 8, 8, true);
  t->setFilter(engine::Texture2D::Filter::Nearest, engine::Texture2D::Filter::Nearest);
  return t;
}

class FlatGoldenTest : public enginetest::Gles2Test {};

TEST_F(FlatGoldenTest, LabelWithOutline) {
  renderer().setClearColor(engine::Color4F(0.3f, 0.45f, 0.7f, 1.0f));
  engine::Scene* scene = runScene();
  engine::Label* label = engine::Label::createWithSystemFont("Ab9", "sans", 30);
  ASSERT_NE(label, nullptr);
  label->setTextColor(engine::Color4B(255, 220, 40, 255));
  label->enableOutline(engine::Color4B(20, 20, 20, 255), 3);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(48, 32);
  scene->addChild(label);
  enginetest::Pixels p = drawFrame();
  // Glyph edges are antialiased: allow a few pixels to round differently.
  EXPECT_TRUE(enginetest::matchesGolden("label_outline", p, 8, 6));
}

TEST_F(FlatGoldenTest, LabelWithBlurredShadow) {
  renderer().setClearColor(engine::Color4F(0.85f, 0.85f, 0.8f, 1.0f));
  engine::Scene* scene = runScene();
  engine::Label* label = engine::Label::createWithSystemFont("Ab9", "sans", 30);
  ASSERT_NE(label, nullptr);
  label->setTextColor(engine::Color4B(255, 255, 255, 255));
  label->enableShadow(engine::Color4B(0, 0, 0, 200), engine::Size(3, -3), 4);
  label->setPosition(48, 32);
  scene->addChild(label);
  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("label_shadow", p, 8, 6));
}

TEST_F(FlatGoldenTest, ClippingLayoutsCutTheirSubtreeToTheirRectangles) {
  engine::Scene* scene = runScene();
  Layout* outer = Layout::create();
  outer->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
  outer->setBackGroundColor(Color3B(230, 60, 40), Color3B(40, 60, 230));
  outer->setBackGroundColorVector(engine::Vec2(1, 0));  // left to right
  outer->setContentSize(engine::Size(64, 40));
  outer->setPosition(16, 12);
  outer->setClippingEnabled(true);
  scene->addChild(outer);
  // Half out past the left edge and the bottom.
  engine::Sprite* picture = engine::Sprite::createWithTexture(framedTexture());
  picture->setScale(3.0f);
  picture->setPosition(4, 4);
  outer->addChild(picture);
  // A clipping child that reaches out past the right edge: cut by both rectangles.
  Layout* inner = panel(Color3B(60, 200, 90), 30, 24);
  inner->setPosition(44, 20);
  inner->setClippingEnabled(true);
  outer->addChild(inner);
  Layout* innerChild = panel(Color3B(250, 250, 250), 10, 40);
  innerChild->setPosition(10, -10);
  inner->addChild(innerChild);
  // Outside every clip: drawn whole.
  scene->addChild(panel(Color3B(250, 200, 0), 8, 8));

  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("clipped_layout", p));
}

TEST_F(FlatGoldenTest, FrameBufferDrawnBackAsASprite) {
  engine::Scene* scene = runScene();
  engine::FrameBuffer* fb = engine::FrameBuffer::create(1, 32, 32);
  ASSERT_NE(fb, nullptr);
  ASSERT_TRUE(fb->attachRenderTarget(engine::RenderTarget::create(32, 32)));
  ASSERT_TRUE(fb->attachDepthStencilTarget(engine::RenderTargetDepthStencil::create(32, 32)));
  fb->setClearColor(engine::Color4F(0.2f, 0.7f, 0.3f, 1.0f));
  auto* camera = engine::Camera::createOrthographic(32, 32, -100, 100);
  camera->setCameraFlag(engine::CameraFlag::USER2);
  camera->setFrameBufferObject(fb);
  scene->addChild(camera);
  // Into the frame buffer: a red square in its bottom-left corner, a white bar along its top.
  Layout* corner = panel(Color3B(220, 30, 30), 12, 12);
  Layout* bar = panel(Color3B(255, 255, 255), 32, 4);
  bar->setPosition(0, 28);
  for (Layout* l : {corner, bar}) {
    l->setCameraMask(static_cast<uint16_t>(engine::CameraFlag::USER2));
    scene->addChild(l);
  }
  // On the screen: the frame buffer's picture, upright (targets keep their rows bottom up),
  // and once more at half size, turned.
  engine::Sprite* shown = engine::Sprite::createWithTexture(fb->getRenderTarget()->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(28, 32);
  scene->addChild(shown);
  engine::Sprite* small = engine::Sprite::createWithTexture(fb->getRenderTarget()->getTexture());
  small->setFlippedY(true);
  small->setScale(0.5f);
  small->setRotation(90.0f);
  small->setPosition(72, 32);
  scene->addChild(small);

  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("frame_buffer_sprite", p));
}

}  // namespace
