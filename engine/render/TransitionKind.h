/// @file The visual kinds of scene transition, their names, and the form that undoes each.
///
/// The kind only tells the renderer how to compose the outgoing and incoming scenes; the timing
/// and the swap of scenes are the same for every kind.
#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine {

enum class TransitionKind {
  JumpZoom,
  ProgressRadialCCW,
  ProgressRadialCW,
  ProgressHorizontal,
  ProgressVertical,
  ProgressInOut,
  ProgressOutIn,
  TurnOffTiles,
  CrossFade,
  FadeBlack,
  FadeWhite,
  FadePink,
  PageForward,
  PageBackward,
  FadeTR,
  FadeBL,
  FadeUp,
  FadeDown,
  SplitRows,
  SplitCols,
  FlipXLeftOver,
  FlipXRightOver,
  FlipYUpOver,
  FlipYDownOver,
  FlipAngularLeftOver,
  FlipAngularRightOver,
  ZoomFlipXLeftOver,
  ZoomFlipXRightOver,
  ZoomFlipYUpOver,
  ZoomFlipYDownOver,
  ZoomFlipAngularLeftOver,
  ZoomFlipAngularRightOver,
  ShrinkGrow,
  RotoZoom,
  MoveInL,
  MoveInR,
  MoveInT,
  MoveInB,
  SlideInL,
  SlideInR,
  SlideInT,
  SlideInB,
};

constexpr int kTransitionKindCount = static_cast<int>(TransitionKind::SlideInB) + 1;

/// "FadeBlack" for TransitionKind::FadeBlack, and so on.
const char* transitionKindName(TransitionKind kind);
/// False (kind untouched) for a name that is no kind.
bool transitionKindFromName(const std::string& name, TransitionKind& kind);
/// The kind that undoes this one when going back: the mirrored movement where the kind has a
/// direction, the kind itself where it has none.
TransitionKind transitionBackKind(TransitionKind kind);
/// The colour faded through (black, white, or pink (255, 100, 150)); black for other kinds.
Color3B transitionColor(TransitionKind kind);

}  // namespace engine
