/*
 * Draws three sprites that share one two-tone texture on a 32 x 32 surface, the middle one through
 * a program state that blends in a second texture. It checks the golden picture, single pixels and
 * the number of batches, then changes the weight and drops the state on the same scene. Each check
 * reads the latest drawFrame(), so a change to the state or the sprite shows only after another
 * draw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/render/gles2/Gles2RenderBackend.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Sprite;
using engine::Texture2D;

// Only u_Texture1 and u_weight are set by the test; u_texture is left to the sprite's own texture.
// mix(a, b, w) gives a * (1 - w) + b * w, so weight 0 shows the sprite alone and 1 the second
// texture alone.
const char* const kMixFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_Texture1;
uniform float u_weight;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_FragColor = v_color * mix(texture2D(u_texture, v_texCoord),
                               texture2D(u_Texture1, v_texCoord), u_weight);
}
)";

/// 8 x 8, opaque: the top half one colour, the bottom half another.
Texture2D* twoToneTexture(const engine::Color3B& top, const engine::Color3B& bottom) {
  std::vector<unsigned char> px(8 * 8 * 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const engine::Color3B& c = y < 4 ? top : bottom;
      // Four bytes a pixel, rows from the top: x 0, y 4 gives byte 128, where the bottom colour
      // begins.
      unsigned char* p = &px[(y * 8 + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  return Texture2D::createWithPixels(px.data(), 8, 8, true);
}

std::vector<int> pixel(const enginetest::Pixels& p, int x, int y) {
  return std::vector<int>(p.at(x, y), p.at(x, y) + 4);
}

class SpriteProgramStateTest : public enginetest::Gles2Test {
 protected:
  int surfaceWidth() const override { return 32; }
  int surfaceHeight() const override { return 32; }
};

TEST_F(SpriteProgramStateTest, MixesTwoTexturesByAUniformWeightAndEndsTheBatch) {
  renderer().setClearColor(engine::Color4F(0, 0, 0, 1));
  engine::Scene* scene = runScene();
  Texture2D* own = twoToneTexture({255, 0, 0}, {0, 255, 0});
  Texture2D* second = twoToneTexture({0, 0, 255}, {0, 0, 255});
  engine::GLProgram* program = engine::GLProgram::createWithSources(
      engine::Gles2RenderBackend::spriteVertexShader(), kMixFragment);
  ASSERT_NE(program, nullptr);
  engine::ProgramState* state = engine::ProgramState::create(program);
  state->setUniformTexture("u_Texture1", second);
  state->setUniform("u_weight", 0.25f);

  // Plain, through the state, plain: one texture, yet three draws.
  Sprite* under = Sprite::createWithTexture(own);
  under->setPosition(4, 28);
  scene->addChild(under);
  Sprite* mixed = Sprite::createWithTexture(own);
  // 8 pixels scaled by 3 make 24, so the sprite covers 4 to 28 on both axes and overlaps a corner
  // of each plain sprite.
  mixed->setScale(3.0f);
  mixed->setPosition(16, 16);
  mixed->setProgramState(state);
  scene->addChild(mixed);
  Sprite* over = Sprite::createWithTexture(own);
  over->setPosition(28, 4);
  scene->addChild(over);

  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden("sprite_program_state", p));
  EXPECT_EQ(renderer().getDrawnBatches(), 3u);
  // A quarter of the blue texture: 255 * 0.75 = 191.25 gives 191 red and 255 * 0.25 = 63.75 gives
  // 64 blue. Row 10 lies in the upper half of the scaled sprite, row 22 in the lower.
  EXPECT_EQ(pixel(p, 16, 10), (std::vector<int>{191, 0, 64, 255}));
  EXPECT_EQ(pixel(p, 16, 22), (std::vector<int>{0, 191, 64, 255}));
  EXPECT_EQ(pixel(p, 29, 29), (std::vector<int>{0, 255, 0, 255}));  // the plain sprite on top

  // Values are read when the frame draws, and null goes back to the plain program.
  state->setUniform("u_weight", 1.0f);
  p = drawFrame();
  EXPECT_EQ(pixel(p, 16, 10), (std::vector<int>{0, 0, 255, 255}));
  mixed->setProgramState(nullptr);
  p = drawFrame();
  EXPECT_EQ(pixel(p, 16, 10), (std::vector<int>{255, 0, 0, 255}));
  // With no state between them, the three sprites share texture and program again and go out as
  // one batch.
  EXPECT_EQ(renderer().getDrawnBatches(), 1u);
}

}  // namespace
