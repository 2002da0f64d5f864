/// @file A panel: a widget that holds others, with an optional colour background and clipping.
///
/// The background is drawn under the children: none, one colour, or a gradient from a start
/// colour to an end colour along a direction (by default from the top down), at its own
/// opacity. A clipping layout cuts what its subtree draws, and what its subtree can be
/// touched at, to its content rectangle. Touch is off by default; switched on, a layout
/// swallows every touch on it (the black masks of dialogs block the screen that way).
#pragma once

#include "engine/base/Color.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/CommandPool.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Layout : public Widget {
 public:
  enum class BackGroundColorType { NONE, SOLID, GRADIENT };

  static Layout* create();

  void setBackGroundColorType(BackGroundColorType type) { m_colorType = type; }
  BackGroundColorType getBackGroundColorType() const { return m_colorType; }
  void setBackGroundColor(const Color3B& color) { m_color = color; }
  const Color3B& getBackGroundColor() const { return m_color; }
  void setBackGroundColor(const Color3B& start, const Color3B& end);
  const Color3B& getBackGroundStartColor() const { return m_startColor; }
  const Color3B& getBackGroundEndColor() const { return m_endColor; }
  /// The gradient runs from the start colour toward the end colour along this direction.
  void setBackGroundColorVector(const Vec2& vector) { m_colorVector = vector; }
  const Vec2& getBackGroundColorVector() const { return m_colorVector; }
  void setBackGroundColorOpacity(uint8_t opacity) { m_colorOpacity = opacity; }
  uint8_t getBackGroundColorOpacity() const { return m_colorOpacity; }

  void setClippingEnabled(bool enabled) { m_clipping = enabled; }
  bool isClippingEnabled() const { return m_clipping; }
  /// The content rectangle in world space, cut by clipping ancestors.
  Rect getClippingRect() const;

  /// The corners of the background as the next draw queues them (bottom left, bottom right,
  /// top left, top right); empty without a background.
  std::vector<SpriteVertex> getBackGroundQuad() const;

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

 public:
  Layout() = default;

 protected:
  ~Layout() override = default;
  void drawSelf(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  /// Drawn after the children, inside the clip: what must stay on top of the content.
  virtual void drawOverChildren(Renderer* /*renderer*/, const Mat4& /*transform*/,
                                uint32_t /*flags*/) {}

 private:
  struct Clip {
    CustomCommand begin;
    CustomCommand end;
  };

  BackGroundColorType m_colorType = BackGroundColorType::NONE;
  Color3B m_color{255, 255, 255};
  Color3B m_startColor{255, 255, 255};
  Color3B m_endColor{255, 255, 255};
  Vec2 m_colorVector{0.0f, -1.0f};
  uint8_t m_colorOpacity = 255;
  bool m_clipping = false;
  SpriteVertex m_quad[4];
  CommandPool<TrianglesCommand> m_commands;
  CommandPool<Clip> m_clips;
};

}  // namespace ui
}  // namespace engine
