/// @file The stack of speech balloons over a talk: the newest grows out of its speaker's side to
/// the top of the screen, older ones slide down below it, and all fade out together at the end.
#pragma once

#include <vector>

#include "engine/ui/Layout.h"
#include "gc/NodeBase.h"
#include "gc/PlsPos.h"

namespace game {

/// Registered as "BalloonView" in the engine-node registry (gc::NewCall<engine::Node>). The
/// creator sizes and places it; it clips its children to its own rectangle, so the talk player
/// also keeps its characters' pictures in it and slides them out of sight past its edges.
class BalloonView : public gc::NodeBase<engine::ui::Layout> {
 public:
  struct BALLOON {
    engine::Node* node = nullptr;  ///< a child of the view; its first child is its text
    gc::PLS_POS pos = gc::PLS_RIGHT;
  };

  /// Gap above the newest balloon and between two balloons.
  static constexpr float kTopMargin = 50.0f;
  /// How far a balloon hangs to its speaker's side of the centre line.
  static constexpr float kSideShift = 50.0f;
  static constexpr float kEnterSeconds = 0.5f;
  static constexpr float kSlideSeconds = 2.0f;
  /// Elastic periods grow down the stack: kPeriodBase + kPeriodStep * i for the balloon at i
  /// (the second balloon, i = 1, springs with 0.3).
  static constexpr float kPeriodBase = 0.2f;
  static constexpr float kPeriodStep = 0.1f;

  BalloonView();

  /// Adds the balloon at the top of the stack; a left speaker's (PLS_LEFT) balloon grows out of
  /// the upper left, any other side's out of the right.
  void pushItem(engine::Node* balloon, gc::PLS_POS pos);
  /// Lays the stack out again, dropping the first balloon found below the bottom edge.
  void positionChange();
  /// Fades every balloon and its text out over the seconds; nothing is removed.
  void closeOut(float seconds);

  /// Newest first.
  const std::vector<BALLOON>& getBalloons() const { return m_balloons; }

 protected:
  ~BalloonView() override = default;

 private:
  std::vector<BALLOON> m_balloons;
};

}  // namespace game
