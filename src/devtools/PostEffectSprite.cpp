/// @file The post-processing sprite.
#include "devtools/PostEffectSprite.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/base/Mat4.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Texture2D.h"

namespace lab {
namespace {

// Blurs a frame buffer's picture and draws the sharp frame with the blurred one as a second
// texture. init builds a chain of offscreen targets, each read by the next step: the scaled frame,
// the horizontal blur, then the vertical blur. draw refills them in that order every time before
// it draws the sprite itself. Programs are looked up by key in kPrograms; a key not listed there
// gives null, and the sprite concerned is then drawn plain.
engine::GLProgram* programFor(const char* key) {
  for (const PostEffectSprite::ProgramFiles& p : PostEffectSprite::kPrograms)
    if (std::string(p.key) == key)
      return engine::ProgramCache::instance().getOrCreate(p.key, p.vertex, p.fragment);
  return nullptr;
}

/// A program state of the program cached under key; null (and the sprite keeps the engine's
/// own program) when it does not build.
engine::ProgramState* stateFor(const char* key) {
  engine::GLProgram* program = programFor(key);
  if (!program) {
    engine::log(engine::LogLevel::Warning, "post effect: no program \"%s\"; drawn plain", key);
    return nullptr;
  }
  return engine::ProgramState::create(program);
}

// Blur samples next to the border fall outside the picture; clamping repeats the edge pixel where
// wrapping would bring in colour from the opposite side.
void smooth(engine::Texture2D* texture) {
  if (!texture) return;
  texture->setFilter(engine::Texture2D::Filter::Linear, engine::Texture2D::Filter::Linear);
  texture->setWrap(engine::Texture2D::Wrap::ClampToEdge, engine::Texture2D::Wrap::ClampToEdge);
}

// Sizes are cut to whole pixels, so 180.5 becomes 180. Null means the target could not be made,
// and init then fails.
engine::RenderTexture* blurTarget(const engine::Size& size) {
  engine::RenderTexture* target =
      engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                    engine::RenderTarget::Format::RGBA8888);
  if (!target) return nullptr;
  target->setKeepMatrix(false);
  smooth(target->getTexture());
  return target;
}

// The target must not be null, which init checks first. The sprite reads the target's texture
// itself, so it shows whatever was last drawn there.
engine::Sprite* blurSprite(engine::RenderTexture* from, const char* key) {
  engine::Sprite* sprite = engine::Sprite::createWithTexture(from->getTexture());
  if (!sprite) return nullptr;
  sprite->setProgramState(stateFor(key));
  sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  sprite->setPosition(0.0f, 0.0f);
  smooth(from->getTexture());
  return sprite;
}

/// One pass: the sprite drawn into the cleared target.
void drawInto(engine::RenderTexture* target, engine::Sprite* sprite, engine::Renderer* renderer) {
  // Cleared to transparent so nothing of the previous frame shows through. The sprite has no
  // parent, so it is visited by hand, with the identity matrix, between begin and end.
  target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
  sprite->visit(renderer, engine::Mat4::IDENTITY, 0);
  target->end();
}

}  // namespace

// Returns a fully built sprite or null. The result is autoreleased, so the caller must add it to a
// parent or retain it to keep it.
PostEffectSprite* PostEffectSprite::createPostEffectSprite(engine::FrameBuffer* frameBuffer) {
  if (!frameBuffer) return nullptr;
  auto* sprite = new (std::nothrow) PostEffectSprite();
  if (!sprite) return nullptr;
  if (!sprite->init(frameBuffer)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

PostEffectSprite::~PostEffectSprite() { m_source = nullptr; }

bool PostEffectSprite::init(engine::FrameBuffer* frameBuffer) {
  if (!frameBuffer || !frameBuffer->getRenderTarget()) return false;
  // Asks for every program up front and ignores the result; stateFor warns later about a key it
  // cannot serve.
  for (const ProgramFiles& p : kPrograms) (void)programFor(p.key);
  engine::Texture2D* frame = frameBuffer->getRenderTarget()->getTexture();
  const engine::Size size(static_cast<float>(frameBuffer->getWidth()),
                          static_cast<float>(frameBuffer->getHeight()));

  m_frameSprite = engine::Sprite::createWithTexture(frame);
  if (!m_frameSprite) return false;
  m_frameSprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  m_frameSprite->setPosition(0.0f, 0.0f);
  m_frameSprite->setFlippedY(true);
  // The same scale sizes the targets below, so the shrunken frame fills the first one.
  m_frameSprite->setScale(kBlurScale);
  m_frameSprite->setProgramState(stateFor("posttest"));

  for (int i = 0; i < kWeightCount; ++i) m_weights[i] = kWeights[i];
  m_blurSize = engine::Size(size.width * kBlurScale, size.height * kBlurScale);

  m_sceneTarget = blurTarget(m_blurSize);
  m_horizontalTarget = blurTarget(m_blurSize);
  m_verticalTarget = blurTarget(m_blurSize);
  // Must come before the blur sprites, which take their textures from these targets.
  if (!m_sceneTarget || !m_horizontalTarget || !m_verticalTarget) return false;
  m_horizontalBlur = blurSprite(m_sceneTarget.get(), "GaussianProH");
  m_verticalBlur = blurSprite(m_horizontalTarget.get(), "GaussianProV");
  if (!m_horizontalBlur || !m_verticalBlur) return false;

  // Qualified, because init(frameBuffer) hides the base version.
  if (!engine::Sprite::init()) return false;
  setTexture(frame);
  if (engine::ProgramState* state = stateFor("posttest2")) {
    // Bound once; later draws change the target's contents but not the texture object.
    state->setUniformTexture("u_Texture1", m_verticalTarget->getTexture());
    setProgramState(state);
  }
  // Set last, as draw does nothing while the source is null: a half-built sprite never runs its
  // passes.
  m_source = frameBuffer;
  return true;
}

// Replaces the program of the first pass only; the blurs and the final draw keep theirs. False
// means init has not made the frame sprite.
bool PostEffectSprite::setPostEffectGLProgramState(engine::ProgramState* state) {
  if (!m_frameSprite) return false;
  m_frameSprite->setProgramState(state);
  return true;
}

void PostEffectSprite::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                            uint32_t flags) {
  if (!m_source) return;
  drawInto(m_sceneTarget.get(), m_frameSprite.get(), renderer);
  const auto blur = [this](engine::Sprite* sprite, float texel) {
    if (engine::ProgramState* state = sprite->getProgramState()) {
      state->setUniform("u_weight", m_weights, kWeightCount);
      // The distance between neighbouring texels along the blur's own axis: a width of 256 gives 1
      // / 256 = 0.00390625. The vertical pass uses the height.
      state->setUniform("u_per", texel);
    }
  };
  blur(m_horizontalBlur.get(), 1.0f / m_blurSize.width);
  drawInto(m_horizontalTarget.get(), m_horizontalBlur.get(), renderer);
  blur(m_verticalBlur.get(), 1.0f / m_blurSize.height);
  drawInto(m_verticalTarget.get(), m_verticalBlur.get(), renderer);
  // Comes last because its program reads the vertical target filled just above.
  engine::Sprite::draw(renderer, transform, flags);
}

}  // namespace lab
