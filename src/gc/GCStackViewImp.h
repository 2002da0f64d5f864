/// @file The stack view's implementation, registered as "gc::GCStackView".
#pragma once

#include <vector>

#include "gc/GCStackView.h"

namespace gc {

class GCStackViewImp : public GCStackView {
 public:
  /// Seconds the newest item takes to grow and settle in the downward stack.
  static constexpr float kEnterTime = 0.5f;
  /// Seconds every other move takes.
  static constexpr float kMoveTime = 2.0f;
  /// Elastic period of the item at index k (k >= 1): kPeriodBase + kPeriodStep * k.
  static constexpr float kPeriodBase = 0.2f;
  static constexpr float kPeriodStep = 0.1f;
  /// The x at which PLS_CENTER hangs an item.
  static constexpr float kCenterX = 300.0f;

  GCStackViewImp();

  void setScrollDir(PLS_POS direction, float spacing) override;
  void pushItem(engine::Node* node, PLS_POS align) override;
  void getStackNodes(const NodeVisitor& visit) override;

  /// Also forgets the node when it is a stacked item, so the stack never points at a node it
  /// no longer holds.
  void removeChild(engine::Node* child, bool cleanup = true) override;

 protected:
  ~GCStackViewImp() override = default;

 private:
  void relayoutDownward();
  void relayoutUpward();
  /// Drops the item at index k from the stack and from the view.
  void dropItem(size_t k);
  /// Runs the move of an older item (index k >= 1, or the newest of the upward stack when
  /// plain), growing it back to full size when its scale is not there.
  void settle(engine::Node* item, size_t k, const engine::Vec2& target, bool plain);

  std::vector<engine::Node*> m_items;  // newest first; children of the view, not retained
  PLS_POS m_direction = PLS_BOTTOM;
  float m_spacing = 0.0f;
};

}  // namespace gc
