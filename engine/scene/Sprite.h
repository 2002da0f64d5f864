/// @file A textured rectangle: from a file, a texture or a sprite frame; in 2D or in 3D space.
///
/// The content size is the frame's original size; the anchor defaults to the centre. Vertex
/// colours carry the displayed colour and opacity (premultiplied when the texture is). A sprite
/// drawn by a camera other than the default one queues a transparent 3D command ordered by its
/// distance from that camera, so flat pictures placed in the world blend over the meshes behind
/// them. Quads are always wound front-facing, flipped or not.
#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/Program2D.h"
#include "engine/render/ProgramState.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/CommandPool.h"
#include "engine/scene/Draw2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
 public:
  /// No texture: draws nothing until one is set.
  static Sprite* create();
  /// Through the texture cache; null when the file is missing or not a picture.
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture2D* texture);
  /// rect in texture pixels from the top left.
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  /// Null when the sprite-frame cache has no such name.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;

  /// The whole texture; false (sprite unchanged) when the file cannot be loaded.
  bool setTexture(const std::string& file);
  /// The whole texture; null clears it.
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture.get(); }
  /// Shows part of the current texture; the content size becomes the rect's size.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, const Vec2& offset, const Size& originalSize);
  const Rect& getTextureRect() const { return m_rect; }
  void setSpriteFrame(SpriteFrame* frame);
  /// False when the cache has no such name.
  bool setSpriteFrame(const std::string& name);
  /// A frame for what the sprite shows now (null without a texture).
  SpriteFrame* getSpriteFrame() const;

  void setFlippedX(bool flipped) { m_flipX = flipped; }
  void setFlippedY(bool flipped) { m_flipY = flipped; }
  bool isFlippedX() const { return m_flipX; }
  bool isFlippedY() const { return m_flipY; }

  /// The default follows the texture: premultiplied alpha or straight alpha blending.
  void setBlendFunc(const BlendFunc& blend);
  const BlendFunc& getBlendFunc() const { return m_blend; }
  void setProgram(Program2D program) { m_program = program; }
  Program2D getProgram() const { return m_program; }
  /// A program of its own with uniform values (a post effect); retained. While set, it takes
  /// the place of the 2D program, and the sprite's texture is its u_texture on unit 0 unless
  /// the state sets that sampler itself. Null goes back to the 2D program.
  void setProgramState(ProgramState* state) { m_programState = state; }
  ProgramState* getProgramState() const { return m_programState.get(); }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

  /// The four corners as the next draw queues them: bottom left, bottom right, top left, top
  /// right, in the sprite's own space.
  const SpriteVertex* getQuad();

 public:
  Sprite() = default;

 protected:
  ~Sprite() override = default;

  void updateQuad();

 private:
  RefPtr<Texture2D> m_texture;
  Rect m_rect;
  Vec2 m_offset;  // of the rect inside the content box
  bool m_flipX = false;
  bool m_flipY = false;
  BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
  bool m_blendSet = false;
  Program2D m_program = Program2D::Ordinary;
  RefPtr<ProgramState> m_programState;
  SpriteVertex m_quad[4];
  CommandPool<TrianglesCommand> m_commands;
};

}  // namespace engine
