/// @file Sprites: the quad they queue (rects, flips, colours), blending, programs, 3D placement.
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/TwoDFixture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Camera.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using enginetest::TwoDTest;

// Image files are written by each test, so sizes and texture coordinates can be worked out from
// known numbers.
class SpriteTest : public TwoDTest {};

TEST_F(SpriteTest, QuadCoversTheRectAndFlipsMirrorIt) {
  writePng("sheet.png", 100, 50);
  engine::Sprite* s = engine::Sprite::create("sheet.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // The rect is the right half of the upper rows. It sits at offset (10, 5) inside an untrimmed
  // box of 70 x 40, and that box becomes the content size.
  s->setTextureRect(engine::Rect(50, 0, 50, 25), Vec2(10, 5), engine::Size(70, 40));
  EXPECT_EQ(s->getContentSize(), engine::Size(70, 40));

  const engine::SpriteVertex* q = s->getQuad();
  EXPECT_EQ(q[0].position, Vec3(10, 5, 0));
  // Corner 0 is bottom left and corner 3 top right, so this is the offset plus the rect's size: 10
  // + 50 and 5 + 25.
  EXPECT_EQ(q[3].position, Vec3(60, 30, 0));
  // Texture rows count down from the top, so the bottom edge is 25 / 50 = 0.5 and the left edge is
  // 50 / 100 = 0.5.
  EXPECT_EQ(q[0].texCoord, Vec2(0.5f, 0.5f));  // bottom left = bottom of the rect's rows
  EXPECT_EQ(q[3].texCoord, Vec2(1.0f, 0.0f));

  s->setFlippedX(true);
  q = s->getQuad();
  // The trimmed rect is mirrored inside its box, and its picture mirrored in place.
  EXPECT_EQ(q[0].position, Vec3(10, 5, 0));
  // The flip moves the left edge to 70 - 10 - 50 = 10. The margins on both sides are equal, so the
  // corners stay put and only the texture coordinates swap.
  EXPECT_EQ(q[3].position, Vec3(60, 30, 0));
  EXPECT_EQ(q[0].texCoord, Vec2(1.0f, 0.5f));
  s->setTextureRect(engine::Rect(50, 0, 50, 25), Vec2(0, 0), engine::Size(70, 40));
  q = s->getQuad();
  // With no offset the whole margin lies on one side, so the flip does move the quad: 70 - 0 - 50
  // = 20.
  EXPECT_EQ(q[0].position.x, 20.0f);
}

TEST_F(SpriteTest, VertexColourCarriesTintAndOpacityPremultiplied) {
  writePng("w.png", 2, 2);
  engine::Sprite* s = engine::Sprite::create("w.png");
  s->setColor(engine::Color3B(255, 0, 100));
  s->setOpacity(128);
  // The colour channels are already multiplied by the opacity: 255 becomes 128 and 100 becomes 50.
  // This goes with the premultiplied blend function checked below.
  EXPECT_EQ(s->getQuad()[2].color, engine::Color4B(128, 0, 50, 128));
  EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(SpriteTest, QueuesOneCommandWithItsTextureBlendAndProgram) {
  engine::Scene* scene = runScene();
  writePng("w.png", 2, 2);
  engine::Sprite* s = engine::Sprite::create("w.png");
  // Blend, program and global z are all set explicitly, so the checks below follow each value from
  // the sprite to the queued command.
  s->setBlendFunc(engine::BlendFunc::ADDITIVE);
  s->setProgram(engine::Program2D::GrayScale);
  s->setGlobalZOrder(2.0f);
  scene->addChild(s);
  engine::Sprite* hidden = engine::Sprite::create("w.png");
  hidden->setVisible(false);
  scene->addChild(hidden);
  scene->addChild(engine::Sprite::create());  // no texture: nothing to draw
  frame();

  auto drawn = drawnTriangles();
  // Three sprites are in the scene, but the hidden one and the one without a texture queue
  // nothing.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->getTextureId(), s->getTexture()->getId());
  EXPECT_EQ(drawn[0]->getBlendFunc(), engine::BlendFunc::ADDITIVE);
  EXPECT_EQ(drawn[0]->getProgramId(), engine::programIdFor(engine::Program2D::GrayScale));
  EXPECT_EQ(drawn[0]->getGlobalZOrder(), 2.0f);
  EXPECT_FALSE(drawn[0]->is3D());
}

TEST_F(SpriteTest, AProgramStateIsRecordedOnItsOwnCommandUntilCleared) {
  engine::Scene* scene = runScene();
  writePng("w.png", 2, 2);
  engine::GLProgram* program = engine::GLProgram::createWithSources(
      "void main() { gl_Position = vec4(0.0); }", "void main() { gl_FragColor = vec4(1.0); }");
  ASSERT_NE(program, nullptr);
  engine::ProgramState* state = engine::ProgramState::create(program);
  state->setUniform("u_weight", 0.5f);
  // All three share a texture and only the middle one gets a state, so a state that spread to a
  // neighbour's draw would show up in the list.
  engine::Sprite* sprites[3];
  for (engine::Sprite*& s : sprites) {
    s = engine::Sprite::create("w.png");
    scene->addChild(s);
  }
  // The built-in program is chosen before the state is set. The state's program takes precedence
  // while it is there, and this choice must come back once it is cleared.
  sprites[1]->setProgram(engine::Program2D::GrayScale);
  sprites[1]->setProgramState(state);
  frame();

  std::vector<const engine::ProgramState*> states;
  for (const auto& r : backend().getRecords())
    if (r.kind == engine::NullRenderBackend::Record::Kind::Triangles)
      states.push_back(r.programState);
  EXPECT_EQ(states, (std::vector<const engine::ProgramState*>{nullptr, state, nullptr}));
  auto drawn = drawnTriangles();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1]->getProgramId(), program->getId());

  sprites[1]->setProgramState(nullptr);
  frame();
  drawn = drawnTriangles();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1]->getProgramState(), nullptr);
  EXPECT_EQ(drawn[1]->getProgramId(), engine::programIdFor(engine::Program2D::GrayScale));
}

TEST_F(SpriteTest, InTheWorldItIsDrawnByTheMatchingCameraAsTransparent3D) {
  engine::Scene* scene = runScene();
  engine::Camera* cam = engine::Camera::createPerspective(45, 1.5f, 0.1f, 300);
  cam->setCameraFlag(engine::CameraFlag::USER1);
  cam->setPosition3D(Vec3(0, 0, 10));
  scene->addChild(cam);
  writePng("w.png", 2, 2);
  engine::Sprite* s = engine::Sprite::create("w.png");
  s->setPosition3D(Vec3(0, 0, 4));
  // The turn lays the sprite flat without moving its centre, since the anchor is in the middle.
  s->setRotation3D(Vec3(-90, 0, 0));
  s->setCameraMask(static_cast<uint16_t>(engine::CameraFlag::USER1));
  scene->addChild(s);
  frame();

  auto drawn = drawnTriangles();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0]->is3D());
  EXPECT_TRUE(drawn[0]->isTransparent());
  // The depth is the distance along the camera's view: from z = 10 to z = 4 is 6.
  EXPECT_NEAR(drawn[0]->getDepth(), 6.0f, 1e-4);
  int passes3D = 0;
  for (const auto& r : backend().getRecords())
    if (r.kind == engine::NullRenderBackend::Record::Kind::Triangles)
      passes3D += r.cameraFlag == static_cast<uint16_t>(engine::CameraFlag::USER1);
  // With a single draw in total, this shows that it belongs to the USER1 camera and that no other
  // camera drew the sprite too.
  EXPECT_EQ(passes3D, 1);
}

}  // namespace
