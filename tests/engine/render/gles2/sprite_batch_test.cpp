/*
 * Draws 2D sprites and checks both the pixels and the number of batches and vertices that were
 * drawn. The batching tests cover what may share a draw and which fully faded sprites can be left
 * out. The drawing tests change a texture's pixels or replace the surface between frames, then
 * draw again to see that the new contents, or the new size, reach the picture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Sprite;
using engine::Texture2D;

/// 16 x 16: an opaque ring around a half-transparent middle, white.
Texture2D* ringTexture() {
  std::vector<unsigned char> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Three pixels wide on every side: 0 to 2 and 13 to 15.
      bool ring = x < 3 || y < 3 || x > 12 || y > 12;
      unsigned char a = ring ? 255 : 128;
      unsigned char* p = &px[(y * 16 + x) * 4];
      p[0] = p[1] = p[2] = a;  // premultiplied white
      p[3] = a;
    }
  return Texture2D::createWithPixels(px.data(), 16, 16, true);
}

class SpriteBatchTest : public enginetest::Gles2Test {};

TEST_F(SpriteBatchTest, OverlappingSpritesOfOneTextureBlendInOneDraw) {
  renderer().setClearColor(engine::Color4F(0.1f, 0.1f, 0.3f, 1.0f));
  engine::Scene* scene = runScene();
  Texture2D* texture = ringTexture();
  const engine::Color3B colors[] = {{255, 64, 64}, {64, 255, 64}, {64, 128, 255}, {255, 255, 0}};
  // Each sprite is 32 pixels wide after scaling and the centres are 16 apart, so neighbours
  // overlap and the drawing order shows in the blend. Colour and opacity differ from sprite to
  // sprite, which must not split the batch.
  for (int i = 0; i < 4; ++i) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setScale(2.0f);
    s->setPosition(24.0f + i * 16.0f, 26.0f + (i % 2) * 12.0f);
    s->setColor(colors[i]);
    s->setOpacity(i == 3 ? 128 : 255);
    scene->addChild(s);
  }
  // A different blend function cannot join the batch.
  Sprite* glow = Sprite::createWithTexture(texture);
  glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
  glow->setPosition(48.0f, 54.0f);
  // Added last, so the four sprites before it stay next to each other; between them it would cut
  // their batch in two.
  scene->addChild(glow);

  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("sprite_batch", p));
  EXPECT_EQ(renderer().getDrawnBatches(), 2u);
  // Five sprites of four vertices each.
  EXPECT_EQ(renderer().getDrawnVertices(), 20u);
}

TEST_F(SpriteBatchTest, EmptySceneShowsTheClearColour) {
  renderer().setClearColor(engine::Color4F(1.0f, 0.5f, 0.0f, 1.0f));
  runScene();
  enginetest::Pixels p = drawFrame();
  ASSERT_EQ(p.width, 96);
  ASSERT_EQ(p.height, 64);
  // The four corners show that the clear reaches the whole surface. Green is 0.5 x 255 = 127.5,
  // which may round either way.
  for (int y : {0, 63})
    for (int x : {0, 95}) {
      const unsigned char* c = p.at(x, y);
      EXPECT_EQ(c[0], 255);
      EXPECT_NEAR(c[1], 128, 1);
      EXPECT_EQ(c[2], 0);
      EXPECT_EQ(c[3], 255);
    }
  EXPECT_EQ(renderer().getDrawnBatches(), 0u);
}

// Whether a sprite with opacity 0 can be skipped depends on its blend function and not on the
// opacity alone.
TEST_F(SpriteBatchTest, FullyFadedSpritesAreNotDrawnUnlessTheirBlendStillChangesTheScreen) {
  renderer().setClearColor(engine::Color4F(0.0f, 0.5f, 1.0f, 1.0f));
  engine::Scene* scene = runScene();
  std::vector<unsigned char> white(4 * 4 * 4, 255);
  Texture2D* premultiplied = Texture2D::createWithPixels(white.data(), 4, 4, true);
  Texture2D* straight = Texture2D::createWithPixels(white.data(), 4, 4, false);
  struct Case {
    Texture2D* texture;
    const engine::BlendFunc* blend;  // null: the texture's own
    float x;
  };
  // The result is the source alone and the background is dropped, so a source faded to zero still
  // paints black.
  const engine::BlendFunc overwrite{engine::BlendFunc::ONE, engine::BlendFunc::ZERO};
  // The sprites are 16 pixels wide and their centres 24 apart, which leaves gaps of 8 where the
  // clear colour shows.
  const Case cases[] = {
      {premultiplied, nullptr, 12.0f},                      // colour premultiplied to black
      {straight, nullptr, 36.0f},                           // source alpha weighs it to nothing
      {premultiplied, &engine::BlendFunc::ADDITIVE, 60.0f},  // adds nothing
      {premultiplied, &overwrite, 84.0f},                   // still writes its black
  };
  for (const Case& c : cases) {
    Sprite* s = Sprite::createWithTexture(c.texture);
    s->setScale(4.0f);
    s->setPosition(c.x, 32.0f);
    if (c.blend) s->setBlendFunc(*c.blend);
    s->setOpacity(0);
    scene->addChild(s);
  }
  enginetest::Pixels p = drawFrame();
  // The reference pixel comes from the same frame, above or below the sprites, which cover rows 24
  // to 40. This avoids guessing how 0.5 is rounded.
  const std::vector<int> clear(p.at(48, 8), p.at(48, 8) + 3);
  for (int x : {12, 36, 60}) EXPECT_EQ(std::vector<int>(p.at(x, 32), p.at(x, 32) + 3), clear) << x;
  EXPECT_EQ(std::vector<int>(p.at(84, 32), p.at(84, 32) + 3), (std::vector<int>{0, 0, 0}));
  // Equal pixels alone would not prove that the three were skipped; the batch count does.
  EXPECT_EQ(renderer().getDrawnBatches(), 1u);
}

class SpriteDrawTest : public enginetest::Gles2Test {};

TEST_F(SpriteDrawTest, ChangedPixelsAreUploadedAgainAndTheGreyProgramKeepsAlpha) {
  engine::Scene* scene = runScene();
  std::vector<unsigned char> red(4 * 4 * 4);
  // Sets red and alpha together, leaving green and blue at zero: opaque red.
  for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  Texture2D* texture = Texture2D::createWithPixels(red.data(), 4, 4, true);
  Sprite* plain = Sprite::createWithTexture(texture);
  plain->setScale(4.0f);
  plain->setPosition(16, 32);
  scene->addChild(plain);
  Sprite* grey = Sprite::createWithTexture(texture);
  grey->setScale(4.0f);
  grey->setPosition(64, 32);
  grey->setProgram(engine::Program2D::GrayScale);
  scene->addChild(grey);

  // This frame also puts the red pixels on the GPU, so the green ones below can only appear if the
  // update leads to another upload.
  enginetest::Pixels before = drawFrame();
  EXPECT_EQ(std::vector<int>(before.at(16, 32), before.at(16, 32) + 4),
            (std::vector<int>{255, 0, 0, 255}));
  // 0.2126 of full red.
  EXPECT_EQ(std::vector<int>(before.at(64, 32), before.at(64, 32) + 4),
            (std::vector<int>{54, 54, 54, 255}));

  std::vector<unsigned char> green(4 * 4 * 4, 0);
  for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
  ASSERT_TRUE(texture->updateRegion(0, 0, 4, 4, green.data()));
  enginetest::Pixels after = drawFrame();
  EXPECT_EQ(std::vector<int>(after.at(16, 32), after.at(16, 32) + 4),
            (std::vector<int>{0, 255, 0, 255}));
}

TEST_F(SpriteDrawTest, TwoBytePixelsDrawAsWhiteInkAlsoOnANewSurface) {
  // Glyph pages hold (coverage, coverage) a pixel, which must sample as premultiplied white.
  std::vector<unsigned char> none(4 * 4 * 2, 0), full(2 * 4 * 2, 255);
  // Held by a reference of its own, because the texture has to outlive the first scene and the
  // first surface.
  engine::RefPtr<Texture2D> texture(Texture2D::createWithPixels(
      none.data(), 4, 4, true, Texture2D::Format::LuminanceAlpha));
  ASSERT_TRUE(texture);
  // Starts at column 2 and is 2 wide, so the left half keeps its zeros and both values can be
  // checked in one picture.
  ASSERT_TRUE(texture->updateRegion(2, 0, 2, 4, full.data()));  // the right half
  // Builds a new scene on whichever surface is current, so the same checks serve before and after
  // the change.
  auto draw = [&] {
    renderer().setClearColor(engine::Color4F(0, 0, 0, 1));
    engine::Scene* scene = runScene();
    Sprite* s = Sprite::createWithTexture(texture.get());
    s->setScale(4.0f);
    s->setPosition(16, 32);
    scene->addChild(s);
    enginetest::Pixels p = drawFrame();
    // The scaled sprite spans columns 8 to 24 with its middle at 16: column 12 samples the empty
    // half and column 20 the full one.
    EXPECT_EQ(std::vector<int>(p.at(12, 32), p.at(12, 32) + 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(std::vector<int>(p.at(20, 32), p.at(20, 32) + 3),
              (std::vector<int>{255, 255, 255}));
  };
  draw();
  // A new surface brings a new device, which uploads the pixels afresh.
  engine::OffscreenView* second = engine::OffscreenView::create(96, 64);
  ASSERT_NE(second, nullptr);
  director().setView(second);
  draw();
}

TEST_F(SpriteDrawTest, ANewSurfaceTakesOverTheRendererAndDrawsAtItsSize) {
  // Differs from the first surface in both width and height, so a size left over from the old one
  // would show.
  engine::OffscreenView* second = engine::OffscreenView::create(40, 30);
  ASSERT_NE(second, nullptr);
  director().setView(second);  // the first view and its backend go
  // Programs still build (the new context is the current one)...
  EXPECT_NE(engine::GLProgram::createWithSources(
                "attribute vec4 a_position; void main() { gl_Position = a_position; }",
                "void main() { gl_FragColor = vec4(1.0); }"),
            nullptr);
  // ...and frames draw on the new surface.
  renderer().setClearColor(engine::Color4F(0, 1, 0, 1));
  runScene();
  enginetest::Pixels p = drawFrame();
  EXPECT_EQ(p.width, 40);
  EXPECT_EQ(p.height, 30);
  // The middle of the 40 x 30 picture; green shows that the clear ran on the new surface.
  EXPECT_EQ(p.at(20, 15)[1], 255);
}

}  // namespace
