/// @file A hop to the parent's origin: a node bounces three times on its way there in a second.
#pragma once

#include <memory>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec.h"

namespace game {
namespace Action {

/// Makes the hop (create) and hands it out (action) to be run on a node. The holder keeps a
/// share of the action, so the action it hands out stays good as long as the holder lives.
class VendingMachineBuy {
 public:
  static constexpr float kDuration = 1.0f;
  static constexpr float kHeight = 1.0f;
  static constexpr int kHops = 3;

  /// The hop, moving to its parent's (0, 0) over kDuration with kHops hops of kHeight.
  class Impl : public engine::ActionInterval {
   public:
    Impl(float duration, const engine::Vec2& end, float height, int hops)
        : ActionInterval(duration), m_end(end), m_height(height), m_hops(hops) {}

    Impl* clone() const override;
    /// The way back: the same hops, by the opposite of this one's change.
    Impl* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    /// Hops above the straight line from start to end; a move made by anything else since the
    /// last update carries the rest of the path along with it.
    void update(float t) override;

   private:
    engine::Vec2 m_start;
    engine::Vec2 m_end;
    engine::Vec2 m_change;
    float m_height;
    int m_hops;
    engine::Vec2 m_previous;
  };

  /// Null when it cannot be made.
  static std::unique_ptr<VendingMachineBuy> create();
  Impl* action() const { return m_action.get(); }

 private:
  VendingMachineBuy() = default;
  engine::RefPtr<Impl> m_action;
};

}  // namespace Action
}  // namespace game
