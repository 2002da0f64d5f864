#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GLDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Texture2D;

Texture2D* solid(unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> px(8 * 8 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return Texture2D::createWithPixels(px.data(), 8, 8, true);
}

class GLStateShadowTest : public enginetest::Gles2Test {};

// The device leaves out calls that would change nothing; a texture that goes takes its binding
// with it in the driver, so the one made next (which may get the same GL name) must be bound
// again, not taken for bound.
TEST_F(GLStateShadowTest, ATextureMadeAfterOneWentIsBoundAgain) {
  engine::Scene* scene = runScene();
  Texture2D* red = solid(255, 0, 0);
  red->retain();
  auto* sprite = engine::Sprite::createWithTexture(red);
  sprite->setScale(4.0f);
  sprite->setPosition(48.0f, 32.0f);
  scene->addChild(sprite);
  enginetest::Pixels first = drawFrame();
  EXPECT_GT(first.at(48, 32)[0], 200);

  sprite->removeFromParent();
  red->release();
  frame();
  Texture2D* green = solid(0, 255, 0);
  auto* again = engine::Sprite::createWithTexture(green);
  again->setScale(4.0f);
  again->setPosition(48.0f, 32.0f);
  scene->addChild(again);
  const engine::GLCallCounts before = engine::GLDevice::current().getCallCounts();
  enginetest::Pixels second = drawFrame();
  EXPECT_LT(second.at(48, 32)[0], 50);
  EXPECT_GT(second.at(48, 32)[1], 200);

  // The same frame once more sets the same state: far fewer calls reach the driver.
  const engine::GLCallCounts between = engine::GLDevice::current().getCallCounts();
  enginetest::Pixels third = drawFrame();
  const engine::GLCallCounts after = engine::GLDevice::current().getCallCounts();
  EXPECT_EQ(third.rgba, second.rgba);
  EXPECT_EQ(after.draws - between.draws, between.draws - before.draws);
  EXPECT_LE(after.uniforms - between.uniforms, between.uniforms - before.uniforms);
}

}  // namespace
