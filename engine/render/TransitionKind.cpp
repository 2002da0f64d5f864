/// @file The visual kinds of scene transition.
#include "engine/render/TransitionKind.h"

namespace engine {
namespace {

// Holds what is fixed for each transition kind in one table: its name and the kind that undoes it.
// Lookups by kind index the table directly through info(), while the lookup by name walks it. The
// colours stand apart in a switch, since few kinds need one other than black.
struct KindInfo {
  TransitionKind kind;
  const char* name;
  TransitionKind back;
};

using K = TransitionKind;
// The rows must stand in the order of the enum, because info() uses the enum's value as the index.
// A new kind needs its row at the same place in both lists; the assert below compares the counts,
// not the order.
constexpr KindInfo kKinds[] = {
    {K::JumpZoom, "JumpZoom", K::JumpZoom},
    {K::ProgressRadialCCW, "ProgressRadialCCW", K::ProgressRadialCW},
    {K::ProgressRadialCW, "ProgressRadialCW", K::ProgressRadialCCW},
    {K::ProgressHorizontal, "ProgressHorizontal", K::ProgressHorizontal},
    {K::ProgressVertical, "ProgressVertical", K::ProgressVertical},
    {K::ProgressInOut, "ProgressInOut", K::ProgressOutIn},
    {K::ProgressOutIn, "ProgressOutIn", K::ProgressInOut},
    {K::TurnOffTiles, "TurnOffTiles", K::TurnOffTiles},
    {K::CrossFade, "CrossFade", K::CrossFade},
    {K::FadeBlack, "FadeBlack", K::FadeBlack},
    {K::FadeWhite, "FadeWhite", K::FadeWhite},
    {K::FadePink, "FadePink", K::FadePink},
    {K::PageForward, "PageForward", K::PageBackward},
    {K::PageBackward, "PageBackward", K::PageForward},
    {K::FadeTR, "FadeTR", K::FadeBL},
    {K::FadeBL, "FadeBL", K::FadeTR},
    {K::FadeUp, "FadeUp", K::FadeDown},
    {K::FadeDown, "FadeDown", K::FadeUp},
    {K::SplitRows, "SplitRows", K::SplitRows},
    {K::SplitCols, "SplitCols", K::SplitCols},
    {K::FlipXLeftOver, "FlipXLeftOver", K::FlipXRightOver},
    {K::FlipXRightOver, "FlipXRightOver", K::FlipXLeftOver},
    {K::FlipYUpOver, "FlipYUpOver", K::FlipYDownOver},
    {K::FlipYDownOver, "FlipYDownOver", K::FlipYUpOver},
    {K::FlipAngularLeftOver, "FlipAngularLeftOver", K::FlipAngularRightOver},
    {K::FlipAngularRightOver, "FlipAngularRightOver", K::FlipAngularLeftOver},
    {K::ZoomFlipXLeftOver, "ZoomFlipXLeftOver", K::ZoomFlipXRightOver},
    {K::ZoomFlipXRightOver, "ZoomFlipXRightOver", K::ZoomFlipXLeftOver},
    {K::ZoomFlipYUpOver, "ZoomFlipYUpOver", K::ZoomFlipYDownOver},
    {K::ZoomFlipYDownOver, "ZoomFlipYDownOver", K::ZoomFlipYUpOver},
    {K::ZoomFlipAngularLeftOver, "ZoomFlipAngularLeftOver", K::ZoomFlipAngularRightOver},
    {K::ZoomFlipAngularRightOver, "ZoomFlipAngularRightOver", K::ZoomFlipAngularLeftOver},
    {K::ShrinkGrow, "ShrinkGrow", K::ShrinkGrow},
    {K::RotoZoom, "RotoZoom", K::RotoZoom},
    {K::MoveInL, "MoveInL", K::MoveInR},
    {K::MoveInR, "MoveInR", K::MoveInL},
    {K::MoveInT, "MoveInT", K::MoveInB},
    {K::MoveInB, "MoveInB", K::MoveInT},
    {K::SlideInL, "SlideInL", K::SlideInR},
    {K::SlideInR, "SlideInR", K::SlideInL},
    {K::SlideInT, "SlideInT", K::SlideInB},
    {K::SlideInB, "SlideInB", K::SlideInT},
};
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == kTransitionKindCount,
              "one entry per transition kind");

// There is no range check, so a number read from outside must be checked before it is cast to a
// kind.
const KindInfo& info(TransitionKind kind) { return kKinds[static_cast<int>(kind)]; }

}  // namespace

const char* transitionKindName(TransitionKind kind) { return info(kind).name; }

// The match is exact, case included: "FadeBlack" is found, "fadeblack" is not.
bool transitionKindFromName(const std::string& name, TransitionKind& kind) {
  for (const KindInfo& k : kKinds)
    if (name == k.name) {
      kind = k.kind;
      return true;
    }
  return false;
}

// The pairs in the table are mutual, so applying this twice gives the first kind again: FadeTR
// gives FadeBL, and FadeBL gives FadeTR.
TransitionKind transitionBackKind(TransitionKind kind) { return info(kind).back; }

// The default serves FadeBlack as well as the kinds that fade through no colour, so black alone
// does not tell that a kind is a fade.
Color3B transitionColor(TransitionKind kind) {
  switch (kind) {
    case K::FadeWhite:
      return Color3B(255, 255, 255);
    case K::FadePink:
      return Color3B(255, 100, 150);
    default:
      return Color3B(0, 0, 0);
  }
}

}  // namespace engine
