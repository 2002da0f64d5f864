/// @file A sprite that post-processes a frame buffer: a quarter-size copy of its picture is
/// blurred along x and then along y, and the sprite draws the full picture mixed with the blur.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Sprite.h"
#include "engine/three/RenderTexture.h"

namespace lab {

class PostEffectSprite : public engine::Sprite {
 public:
  /// Kernel weights of the blur, index 0 the centre, the others used on both sides of it:
  /// w(i) proportional to exp(-0.02 i (i + 1)), w(0) + 2 (w(1) + ... + w(9)) = 1.
  static constexpr int kWeightCount = 10;
  static constexpr float kWeights[kWeightCount] = {0.090683f, 0.087128f, 0.080429f, 0.071334f,
                                                   0.060787f, 0.049768f, 0.039149f, 0.029588f,
                                                   0.021485f, 0.014990f};
  /// The blur works on this fraction of the frame's width and height.
  static constexpr float kBlurScale = 0.25f;

  /// Program keys in the engine's program cache, with the files they are built from once.
  struct ProgramFiles {
    const char* key;
    const char* vertex;
    const char* fragment;
  };
  static constexpr ProgramFiles kPrograms[] = {
      {"GaussianProH", "test/SIMPLE.vert", "test/SIMPLE_GAUSSIAN_H.frag"},
      {"GaussianProV", "test/SIMPLE.vert", "test/SIMPLE_GAUSSIAN_V.frag"},
      {"posttest", "test/SIMPLE.vert", "test/SIMPLE.frag"},
      {"posttest2", "test/SIMPLE2.vert", "test/SIMPLE2.frag"},
  };

  /// Null for a null frame buffer or one the sprite cannot be built on; else autoreleased.
  static PostEffectSprite* createPostEffectSprite(engine::FrameBuffer* frameBuffer);

  /// False for a null frame buffer (or one without a colour target).
  bool init(engine::FrameBuffer* frameBuffer);
  /// Gives the quarter-size copy another program state; false before init.
  bool setPostEffectGLProgramState(engine::ProgramState* state);

  /// Draws the three targets anew, then the sprite itself; nothing before init.
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

  engine::RenderTexture* getSceneTarget() const { return m_sceneTarget.get(); }
  engine::RenderTexture* getHorizontalTarget() const { return m_horizontalTarget.get(); }
  engine::RenderTexture* getVerticalTarget() const { return m_verticalTarget.get(); }
  engine::Size getBlurSize() const { return m_blurSize; }
  engine::Sprite* getHorizontalBlurSprite() const { return m_horizontalBlur.get(); }
  engine::Sprite* getVerticalBlurSprite() const { return m_verticalBlur.get(); }

 public:
  PostEffectSprite() = default;

 protected:
  ~PostEffectSprite() override;

 private:
  using engine::Sprite::init;

  engine::FrameBuffer* m_source = nullptr;  // not owned
  engine::RefPtr<engine::Sprite> m_frameSprite;
  engine::RefPtr<engine::RenderTexture> m_sceneTarget;
  engine::RefPtr<engine::RenderTexture> m_horizontalTarget;
  engine::RefPtr<engine::RenderTexture> m_verticalTarget;
  engine::Size m_blurSize;
  engine::RefPtr<engine::Sprite> m_horizontalBlur;
  engine::RefPtr<engine::Sprite> m_verticalBlur;
  float m_weights[kWeightCount] = {};
};

}  // namespace lab
