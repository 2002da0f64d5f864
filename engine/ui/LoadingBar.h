/// @file A progress bar: its picture shown up to a percentage, from the left or from the right.
///
/// The percentage is kept within 0 to 100; a value that is not a number is ignored (the bar
/// keeps what it showed), since callers pass ratios that may divide by zero.
#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/CommandPool.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class LoadingBar : public Widget {
 public:
  enum class Direction { LEFT, RIGHT };

  static LoadingBar* create();
  static LoadingBar* create(const std::string& file, float percent = 0);
  bool init() override;

  bool loadTexture(const std::string& file);
  void setDirection(Direction direction) { m_direction = direction; }
  Direction getDirection() const { return m_direction; }
  void setPercent(float percent);
  float getPercent() const { return m_percent; }

  Size getVirtualRendererSize() const override;
  /// The quad the next draw queues (bottom left, bottom right, top left, top right); empty
  /// without a picture or at 0 %.
  std::vector<SpriteVertex> getBarQuad() const;

 public:
  LoadingBar() = default;

 protected:
  ~LoadingBar() override = default;
  void drawSelf(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 private:
  RefPtr<Texture2D> m_texture;
  Direction m_direction = Direction::LEFT;
  float m_percent = 100;
  SpriteVertex m_quad[4];
  CommandPool<TrianglesCommand> m_commands;
};

}  // namespace ui
}  // namespace engine
