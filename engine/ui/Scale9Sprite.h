/// @file The picture of a widget: a texture stretched over the node's content size, either
/// whole or sliced in nine so that its corners keep their size.
///
/// Cap insets name the centre slice in pixels of the picture, from its top left: the columns left
/// of it and right of it keep their width, the rows above and below keep their height, the
/// centre stretches. Empty insets mean the middle third. When the content is smaller than the
/// fixed borders, they shrink in proportion.
#pragma once

#include <string>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Program2D.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/CommandPool.h"
#include "engine/scene/Node.h"

namespace engine {
namespace ui {

class Scale9Sprite : public Node {
 public:
  static Scale9Sprite* create();

  /// Through the texture cache; false (unchanged) when it cannot be loaded. An empty name
  /// clears the picture.
  bool setTexture(const std::string& file);
  void setTexture(Texture2D* texture);
  void setSpriteFrame(SpriteFrame* frame);
  Texture2D* getTexture() const { return m_texture.get(); }
  const Rect& getTextureRect() const { return m_rect; }
  /// The picture's own size (zero without one).
  Size getOriginalSize() const { return m_rect.size; }

  void setScale9Enabled(bool enabled) { m_scale9 = enabled; }
  bool isScale9Enabled() const { return m_scale9; }
  void setCapInsets(const Rect& insets) { m_capInsets = insets; }
  const Rect& getCapInsets() const { return m_capInsets; }
  void setFlippedX(bool flipped) { m_flipX = flipped; }
  void setFlippedY(bool flipped) { m_flipY = flipped; }
  bool isFlippedX() const { return m_flipX; }
  bool isFlippedY() const { return m_flipY; }
  void setProgram(Program2D program) { m_program = program; }
  Program2D getProgram() const { return m_program; }
  void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
  const BlendFunc& getBlendFunc() const { return m_blend; }

  /// The vertices the next draw queues: 4 when whole, 16 when sliced (a 4 x 4 grid, rows from
  /// the bottom).
  const std::vector<SpriteVertex>& buildVertices();
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 public:
  Scale9Sprite() = default;

 protected:
  ~Scale9Sprite() override = default;

 private:
  RefPtr<Texture2D> m_texture;
  Rect m_rect;
  bool m_scale9 = false;
  Rect m_capInsets;
  bool m_flipX = false;
  bool m_flipY = false;
  Program2D m_program = Program2D::Ordinary;
  BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
  std::vector<SpriteVertex> m_vertices;
  std::vector<uint16_t> m_indices;
  CommandPool<TrianglesCommand> m_commands;
};

}  // namespace ui
}  // namespace engine
