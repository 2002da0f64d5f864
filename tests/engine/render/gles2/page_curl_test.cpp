// The page-turn transitions curl the page round a cylinder instead of turning it as a rigid card.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/gles2/TransitionComposer.h"

namespace {

using engine::ComposePiece;
using engine::ComposeVertex;
using engine::TransitionKind;
using Source = ComposePiece::Source;

std::vector<ComposeVertex> verticesOf(const std::vector<ComposePiece>& pieces, Source source) {
  std::vector<ComposeVertex> all;
  for (const ComposePiece& p : pieces)
    if (p.source == source) all.insert(all.end(), p.vertices.begin(), p.vertices.end());
  return all;
}

// The page's points at a row of the picture, as they are seen on the screen.
std::vector<std::pair<float, float>> row(const std::vector<ComposeVertex>& vertices, float v) {
  std::vector<std::pair<float, float>> points;
  for (const ComposeVertex& q : vertices)
    if (std::fabs(q.v - v) < 1e-4f) points.emplace_back(q.x / q.w, q.y / q.w);
  return points;
}

TEST(PageCurl, APageTurningForwardBendsRoundTheCurlAndShowsItsDarkenedBack) {
  const auto pieces = engine::composeTransition(TransitionKind::PageForward, 0.4f, 16.0f / 9.0f);
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.front().source, Source::In);  // the next page lies beneath, whole

  // Straight lines stay straight under any turn seen in perspective; round the curl they do not.
  const auto page = verticesOf(pieces, Source::Out);
  const auto middle = row(page, 0.0f);  // its lower edge
  ASSERT_GE(middle.size(), 3u);
  float worst = 0.0f;
  const auto& [ax, ay] = middle.front();
  const auto& [bx, by] = middle.back();
  for (const auto& [x, y] : middle)
    worst = std::max(worst, std::fabs((bx - ax) * (y - ay) - (by - ay) * (x - ax)));
  EXPECT_GT(worst, 1e-3f);

  bool lifted = false, backShown = false, flatUnshaded = false;
  for (const ComposePiece& p : pieces) {
    if (p.source != Source::Out) continue;
    for (const ComposeVertex& q : p.vertices) lifted |= q.w < 0.999f;
    backShown |= p.shade >= 0.4f;
    flatUnshaded |= p.shade == 0.0f;
  }
  EXPECT_TRUE(lifted);
  EXPECT_TRUE(backShown);
  EXPECT_TRUE(flatUnshaded);
}

TEST(PageCurl, TurningBackwardIsTheForwardTurnRunBackwards) {
  for (float p : {0.25f, 0.6f}) {
    const auto forward = engine::composeTransition(TransitionKind::PageForward, 1.0f - p, 1.5f);
    const auto backward = engine::composeTransition(TransitionKind::PageBackward, p, 1.5f);
    ASSERT_EQ(forward.size(), backward.size());
    for (size_t i = 0; i < forward.size(); ++i) {
      EXPECT_EQ(forward[i].source == Source::In, backward[i].source == Source::Out);
      EXPECT_EQ(forward[i].shade, backward[i].shade);
      ASSERT_EQ(forward[i].vertices.size(), backward[i].vertices.size());
      for (size_t k = 0; k < forward[i].vertices.size(); ++k)
        EXPECT_EQ(forward[i].vertices[k].x, backward[i].vertices[k].x);
    }
  }
}

}  // namespace
